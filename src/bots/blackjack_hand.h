// The cards and hands of BlackJackBOT. A hand is its card faces joined by "," ("A,10").
#pragma once

#include <string>
#include <string_view>

namespace parlo {

class Program;

// The face of card draw c (0..12): "A", "2".."10", "J", "Q", "K".
std::string_view CardFace(int c);
// One card from an endless deck: every face is equally likely on every draw.
std::string DrawCard(Program& program);
// Number cards count their number, J, Q and K ten; one ace counts eleven when that keeps the
// total at 21 or less, the others one. Reads at most the first 101 cards.
int HandValue(std::string_view hand);

}  // namespace parlo
