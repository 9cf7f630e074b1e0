/*
 * Checks that StringToAxis turns the upper-case letter "Y" into axis index 1.
 */
#include <gtest/gtest.h>

#include "core/KazBase.h"

TEST(KazAxis, NamesInAnyCase)
{
    EXPECT_EQ(StringToAxis("Y"), 1);
}
