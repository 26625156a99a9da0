// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/program_language.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kronopax::texts {
namespace {

TEST(ProgramLanguage, FollowersHearEachChangeOnceAndOnlyWhileTheyFollow) {
  ProgramLanguage language;
  EXPECT_EQ(language.Index(), kEnglish);
  std::vector<int> heard, other;
  Subscription first = language.Follow([&](int i) { heard.push_back(i); });
  {
    const Subscription second = language.Follow([&](int i) { other.push_back(i); });
    language.Set(kFrench);
    language.Set(kFrench);  // the language in force: nothing to tell
  }
  language.Set(kTurkish);
  EXPECT_EQ(heard, (std::vector<int>{kFrench, kTurkish}));
  EXPECT_EQ(other, std::vector<int>{kFrench}) << "its place went with it";

  // A place moved on keeps following; the one it came from does not.
  Subscription moved = std::move(first);
  first.Cancel();
  language.Set(kEnglish);
  EXPECT_EQ(heard.back(), kEnglish);
  moved.Cancel();
  language.Set(kFrench);
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(language.Index(), kFrench);
}

TEST(ProgramLanguage, AFollowerMayLeaveDuringANoticeAndOutliveTheLanguage) {
  auto language = std::make_unique<ProgramLanguage>();
  int heardByLater = 0;
  Subscription later;
  // The first follower takes the second off before its turn.
  const Subscription first = language->Follow([&](int) { later.Cancel(); });
  later = language->Follow([&](int) { ++heardByLater; });
  language->Set(kTurkish);
  EXPECT_EQ(heardByLater, 0);
  later = language->Follow([&](int) { ++heardByLater; });
  language.reset();
  later.Cancel();  // after its language has gone: harmless
  SUCCEED();
}

}  // namespace
}  // namespace kronopax::texts
