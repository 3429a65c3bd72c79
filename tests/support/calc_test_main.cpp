// The calculations' tests run in a pinned comma locale: every text they
// expect is written with a comma.

#include <gtest/gtest.h>

#include "calc/FormatSettings.h"

int main(int argc, char** argv)
{
    FormatSettings() = TFormatSettings{","};
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
