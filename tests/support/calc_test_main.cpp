// SPDX-License-Identifier: GPL-3.0-or-later
// The calculations' tests: each hands the conversions the settings it
// expects its texts in.

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
