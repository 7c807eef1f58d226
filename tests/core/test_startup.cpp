/*
 * Checks that the default VersionCaption omits the revision, and that a non-zero revision is
 * appended after a point.
 */
#include "tests/program/program_fixture.h"

#include "core/about.h"
#include "core/startup.h"

#include <gtest/gtest.h>

namespace kalvano {
namespace {

using testing::TestProgram;

TEST(VersionCaption, ShowsTheRevisionOnlyWhenNotZero) {
    EXPECT_EQ(VersionCaption(), QStringLiteral("Kalvano 3.1"));
    EXPECT_EQ(VersionCaption(3, 1, 2), QStringLiteral("Kalvano 3.1.2"));
}

}  // namespace
}  // namespace kalvano
