// Queries and responses: the answers to other stations' "?ZORP?" queries.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// Answers a query in line (header colon at c) from call9. spread 1 spreads the answer over a random
// delay (general queries); 0 answers a directed query at once.
void AnswerQuery(Zorp& z, std::string_view line, int c, std::string_view call9, int spread);

}  // namespace zorp
