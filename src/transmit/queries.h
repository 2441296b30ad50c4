// Queries and responses: the operator's queries and the answers to other stations' "?ZORP?" queries.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// XMT-Query: a general query for an area around the own position, or a directed one (sent as a
// message) for one station; it goes out on the next pass.
void QueryMenu(Zorp& z);
// Answers a query in line (header colon at c) from call9. spread 1 spreads the answer over a random
// delay (general queries); 0 answers a directed query at once.
void AnswerQuery(Zorp& z, std::string_view line, int c, std::string_view call9, int spread);
// The "stations heard directly" list of a D query: each call from a path that begins with "*",
// followed by a blank, cut to 62 characters.
std::string DirectsList(const Zorp& z);
// True when a query answer is a radius in miles (empty or digits) rather than a call sign.
bool QueryIsRadius(std::string_view answer);

}  // namespace zorp
