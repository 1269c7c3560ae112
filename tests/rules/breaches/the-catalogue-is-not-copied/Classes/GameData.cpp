// Micky and Lucy come from the catalogue.
const char* firstToyName() { return "Micky"; }
const char* kRows[] = {"루시", "Written here only", "catalogue/Catalogue.h"};
