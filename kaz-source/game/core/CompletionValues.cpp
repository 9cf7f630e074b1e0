/*
 * Keeps one program-wide pointer, null until set, which the setter replaces without deleting.
 */
#include "core/CompletionValues.h"

namespace
{
    iKazCompletionValues* gpCompletionValues = nullptr;
}

void KazSetCompletionValues(iKazCompletionValues* apValues)
{
    gpCompletionValues = apValues;
}

iKazCompletionValues* KazGetCompletionValues()
{
    return gpCompletionValues;
}
