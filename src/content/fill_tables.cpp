// Placeholder until the tables are embedded from src/content/data.
#include "content/tables.h"

namespace parlo {

void FillStartupTables(Tables&) {}
void FillJokeTables(Tables&) {}
void FillInsultTables(Tables&) {}
void FillWordTable(Tables&) {}
void FillTriviaFirstBlock(Tables&) {}
void AppendTriviaSecondBlock(Tables&) {}

}  // namespace parlo
