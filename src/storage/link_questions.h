// The questions a link form asks of its own, beside the port questions: one row per form that has
// them, with what the SETUP COMM menu's item of the form asks (its text is the form's setupItem in the
// table of link forms) and what the new user's set-up asks once a TNC kind of that form is chosen.
#pragma once

#include <vector>

#include "link/link_forms.h"

namespace zorp {

struct Zorp;

struct LinkQuestions {
  PortKind form;
  void (*setupItem)(Zorp& z);  // the SETUP COMM menu's item; the link in use starts again with them
  // The new user's questions once the port is named; false when the answers leave no TNC port.
  bool (*newUser)(Zorp& z);
};

const std::vector<LinkQuestions>& LinkQuestionTable();
// The row of a form, nullptr when it asks nothing of its own.
const LinkQuestions* LinkQuestionsOf(PortKind form);

// The SETUP COMM menu line: the port items, then each form's own item.
std::string CommMenuLine();

}  // namespace zorp
