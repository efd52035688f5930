// The table of best known sizes as shipped (resources/daten/covering-k5.tsv), compiled in.
#pragma once

extern const char* const BekannteDaten;
