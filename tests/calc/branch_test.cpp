// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "calc/branch.h"
#include "calc/numtext.h"

namespace {

struct BranchCase {
    const char* name;
    float f, Q;
    const char* branchText;
    const char* answerText;
};

// Each case runs the whole chain from the two inputs to both texts, so a wrong branch shows up in
// branchText before the answer is looked at.
class Task1 : public testing::TestWithParam<BranchCase> {};

// What the window shows, computed the way Button1Click drives the calls.
TEST_P(Task1, ShowsBranchAndAnswer)
{
    const BranchCase& c = GetParam();
    const int branch = SelectBranch(c.f, c.Q);
    EXPECT_EQ(BranchText(branch), c.branchText);
    // Branch 0 has no formula, so ComputeRez is not called for it; the 0 only fills the argument,
    // and the expected answer is the text for no value.
    const float rez = branch == 0 ? 0 : ComputeRez(branch, c.f, c.Q);
    EXPECT_EQ(AnswerText(branch, rez, kCommaSettings).Filled(), c.answerText);
}

// The cases compare |f| with 5·|Q| and 7.5·|Q|. In "single_tenth_above_a_tenth" 0.1f is slightly
// more than 0.1, so 5·|Q| is about 0.5000000075, 0.5 lies below it and the branch is 1. In
// "largest_inputs" 5·|Q| is 1.5e39, past the largest single but within double.
INSTANTIATE_TEST_SUITE_P(EdgeCases, Task1, testing::Values(
    BranchCase{"defaults", 1.3f, 1, "1", "2,9739"},
    BranchCase{"equality_has_no_value", 5, 1, "0", "Нет значения!"},
    BranchCase{"upper_bound_inclusive", 7.5f, 1, "2", "4,6959"},
    BranchCase{"negative_f_same_branch", -7.5f, 1, "2", "4,6959"},
    BranchCase{"single_tenth_above_a_tenth", 0.5f, 0.1f, "1", "0,1962"},
    BranchCase{"branch2_inside", 0.6f, 0.1f, "2", "-0,8675"},
    BranchCase{"above_upper_bound", 0.8f, 0.1f, "0", "Нет значения!"},
    BranchCase{"zero_Q_zero_f", 0, 0, "0", "Нет значения!"},
    BranchCase{"zero_Q", 3, 0, "0", "Нет значения!"},
    BranchCase{"negative_Q_enters_formula", 1, -1, "1", "3,1850"},
    BranchCase{"logarithm_of_zero", 0.28125f, 0.052734375f, "2", "-∞"},
    BranchCase{"largest_inputs", 3e38f, 3e38f, "1", "91,6009"},
    BranchCase{"smallest_inputs", 1e-45f, 1e-45f, "1", "-100,2749"},
    BranchCase{"huge_branch2", -1e30f, 1.5e29f, "2", "138,8483"}),
    [](const auto& info) { return std::string(info.param.name); });

// 5·|Q| and 7.5·|Q| are exact in double: the boundaries fall exactly on
// the single values, one step of a single either way changes the branch.
TEST(SelectBranch, DecidesOnTheSingleValuesAtTheBoundaries)
{
    // Q is a power of two, so 5 · 0.25 = 1.25 and 7.5 · 0.25 = 1.875 carry no rounding. The lower
    // bound belongs to neither branch, the upper one to branch 2.
    const float Q = 0.25f, lower = 1.25f, upper = 1.875f;
    EXPECT_EQ(SelectBranch(std::nextafter(lower, 0.0f), Q), 1);
    EXPECT_EQ(SelectBranch(lower, Q), 0);
    EXPECT_EQ(SelectBranch(std::nextafter(lower, 2.0f), Q), 2);
    EXPECT_EQ(SelectBranch(upper, -Q), 2);
    // The negated f just past the bound, like -Q in the check before, shows that the signs do not
    // move the boundaries.
    EXPECT_EQ(SelectBranch(-std::nextafter(upper, 2.0f), Q), 0);
}

}  // namespace
