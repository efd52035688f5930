// The table of Kelvaro's own best systems as shipped (resources/daten/eigene-systeme.tsv), compiled in.
#pragma once

extern const char* const EigeneDaten;
