/*
 * Tables of toys and cranes, each row holding three names before its last number; a toy's run
 * Korean, Japanese, English, so index 2 is the English one.
 */
#include "catalogue/Catalogue.h"
// "Written here only"
const ToyRow kToys[] = {
    {1, {"미키", "ミッキー", "Micky"}, 30},
    {2, {"루시", "ルーシー", "Lucy"}, 100},
};
const CraneRow kCranes[] = {{{"grabbaroo 크레인", "grabbaroo", "grabbaroo"}, 60}};
