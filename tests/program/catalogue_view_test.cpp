/*
 * Checks how a view picks and orders games from the list and how find narrows the result. The
 * fixture fills a small list, marks favourites and records plays; a test then chooses a kind,
 * rebuilds the view from both, and may start find. Positions in the view and entry numbers in the
 * list both count from 1, with 0 for none, and the tests translate between them in both
 * directions.
 */
#include "program/catalogue_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "mame/favourites.h"
#include "mame/play_log.h"
#include "program/game_list.h"

namespace quorvist {
namespace {

// Five games in list order; two marked, three played.
class CatalogueViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [name, description] :
         std::vector<std::pair<std::string, std::string>>{{"bublbobl", "Bubble Bobble"},
                                                          {"dkong", "Donkey Kong (US set 1)"},
                                                          {"dkongjr", "Donkey Kong Junior"},
                                                          {"kong", "Kong (Donkey clone)"},
                                                          {"mario", "Mario Bros."}}) {
      // Incremented before use, so the first game is entry 1 and element 0 stays unused.
      GameEntry& entry = games.entries[static_cast<std::size_t>(++games.gameCount)];
      entry.shortName = name;
      entry.description = description;
    }
    // Marked in the reverse of list order, so the favourites view cannot pass by showing them as
    // they were marked.
    favourites.toggle("kong");
    favourites.toggle("dkong");
    // Gives dkongjr two runs of 20 seconds in total, mario one of 100 and kong one of 30. By runs
    // and then time that is dkongjr, mario, kong; by last start it is kong, dkongjr, mario.
    play("mario", 1, 100);
    play("dkongjr", 2, 10);
    play("dkongjr", 3, 10);
    play("kong", 4, 30);
  }
  void play(const std::string& name, int minute, int seconds) {
    history.add({.shortName = name,
                 .start = std::chrono::sys_seconds{std::chrono::minutes{minute}},
                 .secondsPlayed = seconds,
                 .status = {}});
  }
  std::vector<std::string> shown() const {
    std::vector<std::string> names;
    for (int at = 1; at <= view.count(); ++at) names.push_back(games.entry(view.entryAt(at)).shortName);
    return names;
  }

  GameList games;
  Favourites favourites;
  PlayHistory history;
  // Declared after games, which it is built from. SetUp fills the list later, so the view has to
  // see entries added after its construction.
  CatalogueView view{games};
};

struct ViewCase {
  const char* name;
  CatalogueViewKind kind;
  // A null pointer differs from an empty text: with null, find is not started at all.
  const char* findText;  // null: find off
  std::vector<std::string> shown;
};

class CatalogueViewCaseTest : public CatalogueViewTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CatalogueViewCaseTest, TheViewThenFindGiveWhatIsShown) {
  const ViewCase& c = GetParam();
  view.setKind(c.kind);
  view.rebuild(favourites, history);
  if (c.findText != nullptr) {
    view.startFind();
    view.setFindText(c.findText);
  }
  EXPECT_EQ(shown(), c.shown);
  // Translating each position to its entry and back must give the same position, whatever the
  // order shown.
  for (int at = 1; at <= view.count(); ++at) EXPECT_EQ(view.positionOf(view.entryAt(at)), at);
}

// Find also looks in descriptions: "donkey" finds kong through "Kong (Donkey clone)". It searches
// within the view, so dkong, never played, is missing there.
INSTANTIATE_TEST_SUITE_P(
    Views, CatalogueViewCaseTest,
    ::testing::Values(
        ViewCase{"all", CatalogueViewKind::all, nullptr, {"bublbobl", "dkong", "dkongjr", "kong", "mario"}},
        ViewCase{"favouritesInListOrder", CatalogueViewKind::favourites, nullptr, {"dkong", "kong"}},
        ViewCase{"recentLastPlayedFirst", CatalogueViewKind::recent, nullptr, {"kong", "dkongjr", "mario"}},
        ViewCase{
            "mostPlayedRunsThenTime", CatalogueViewKind::mostPlayed, nullptr, {"dkongjr", "mario", "kong"}},
        ViewCase{"findOverAllExactNameFirst", CatalogueViewKind::all, "kong", {"kong", "dkong", "dkongjr"}},
        ViewCase{"findKeepsTheViewsOrderExactFirst", CatalogueViewKind::recent, "kong", {"kong", "dkongjr"}},
        ViewCase{"findWithinMostPlayed", CatalogueViewKind::mostPlayed, "donkey", {"dkongjr", "kong"}},
        ViewCase{"findWithinFavouritesNoMatch", CatalogueViewKind::favourites, "mario", {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CatalogueViewTest, WithNothingFilteringAPositionIsTheEntrysNumber) {
  view.rebuild(favourites, history);
  EXPECT_FALSE(view.filtered());
  EXPECT_EQ(view.count(), 5);
  EXPECT_EQ(view.entryAt(0), 0);
  // Unfiltered, a position beyond the five games passes straight through.
  EXPECT_EQ(view.entryAt(7), 7) << "the list component bounds it, as it always has";
  EXPECT_EQ(view.positionOf(3), 3);
}

TEST_F(CatalogueViewTest, EndingFindForgetsTheMatchesPositions) {
  view.setKind(CatalogueViewKind::favourites);
  view.rebuild(favourites, history);
  view.startFind();
  view.setFindText("dkong");
  // Entry 2 is dkong and entry 4 is kong, which does not match and so has position 0 until find
  // ends.
  EXPECT_EQ(view.positionOf(2), 1);
  EXPECT_EQ(view.positionOf(4), 0);
  view.endFind();
  EXPECT_EQ(shown(), (std::vector<std::string>{"dkong", "kong"}));
  EXPECT_EQ(view.positionOf(4), 2);
  EXPECT_EQ(view.positionOf(1), 0);
  // In a filtered view a position past the end gives 0, unlike in the whole list.
  EXPECT_EQ(view.entryAt(3), 0);
}

TEST(CatalogueViewNames, CycleAndNamesRoundTrip) {
  CatalogueViewKind kind = CatalogueViewKind::all;
  std::vector<std::string_view> names;
  // Four steps go through the kinds and must lead back to the first.
  for (int i = 0; i < 4; ++i) {
    names.push_back(viewName(kind));
    EXPECT_EQ(viewKindNamed(viewName(kind)), kind);
    kind = nextViewKind(kind);
  }
  EXPECT_EQ(kind, CatalogueViewKind::all);
  EXPECT_EQ(names, (std::vector<std::string_view>{"ALL", "FAVOURITES", "RECENT", "MOST PLAYED"}));
  EXPECT_EQ(viewKindNamed("recent"), CatalogueViewKind::all) << "a damaged setting is the whole list";
}

}  // namespace
}  // namespace quorvist
