/*
 * Turns the game list into the entry numbers the panel shows, in two stages: rebuild collects the
 * view's entries, then narrow cuts them down by the find text and placeShown records where each
 * one stands. Setting the kind only stores it, so a new view takes effect once rebuild has run.
 * Starting, changing and ending a find run the second stage alone over the stored view entries.
 * Entry numbers begin at 1 while the find index counts from 0, so matches are shifted by one on
 * the way.
 */
#include "program/catalogue_view.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "console/text_ops.h"
#include "mame/favourites.h"
#include "mame/play_log.h"
#include "program/game_list.h"

namespace quorvist {

namespace {

// In the order of the enum, whose values index this array; its length also sets the length of the
// cycle in nextViewKind.
constexpr std::array<std::string_view, 4> kViewNames = {"ALL", "FAVOURITES", "RECENT", "MOST PLAYED"};

// The find text without the blanks around it, which an exact short name
// is compared with.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The played entries of the list in the order the log's summaries give.
void appendPlayed(std::vector<int>& out, const GameList& games, const std::vector<const PlaySummary*>& order,
                  const PlayHistory& history) {
  std::unordered_map<const PlaySummary*, std::size_t> rank;
  for (std::size_t i = 0; i < order.size(); ++i) rank.emplace(order[i], i);
  std::vector<std::pair<std::size_t, int>> played;
  for (int i = 1; i <= games.gameCount; ++i) {
    if (const PlaySummary* summary = history.summaryOf(games.entry(i).shortName)) {
      // The order must hold the very summary objects that summaryOf returns, since they are
      // matched by address; at() throws for one that is absent.
      played.emplace_back(rank.at(summary), i);
    }
  }
  // Pairs compare by rank first, then by entry number: entries 3, 7 and 9 with ranks 2, 0 and 1
  // come out as 7, 9, 3.
  std::stable_sort(played.begin(), played.end());
  for (const auto& [r, entry] : played) out.push_back(entry);
}

}  // namespace

CatalogueViewKind nextViewKind(CatalogueViewKind kind) {
  // The last kind wraps round: (3 + 1) % 4 is 0, the whole list.
  return static_cast<CatalogueViewKind>((static_cast<std::size_t>(kind) + 1) % kViewNames.size());
}

std::string_view viewName(CatalogueViewKind kind) { return kViewNames[static_cast<std::size_t>(kind)]; }

CatalogueViewKind viewKindNamed(std::string_view name) {
  for (std::size_t i = 0; i < kViewNames.size(); ++i) {
    // The comparison is exact, so "recent" in small letters gives the whole list.
    if (kViewNames[i] == name) return static_cast<CatalogueViewKind>(i);
  }
  return CatalogueViewKind::all;
}

CatalogueView::CatalogueView(const GameList& games) : games_(games) {}
CatalogueView::~CatalogueView() = default;

void CatalogueView::rebuild(const Favourites& favourites, const PlayHistory& history) {
  const GameList& games = games_;
  viewEntries_.clear();
  switch (kind_) {
    case CatalogueViewKind::all:
      for (int i = 1; i <= games.gameCount; ++i) viewEntries_.push_back(i);
      break;
    case CatalogueViewKind::favourites:
      for (int i = 1; i <= games.gameCount; ++i) {
        if (favourites.contains(games.entry(i).shortName)) viewEntries_.push_back(i);
      }
      break;
    case CatalogueViewKind::recent:
      appendPlayed(viewEntries_, games, history.recent(), history);
      break;
    case CatalogueViewKind::mostPlayed:
      appendPlayed(viewEntries_, games, history.mostPlayed(), history);
      break;
  }
  // A scope over the machine's facts narrows viewEntries_ here, in place.
  if (finding_) buildFindIndex();
  narrow();
}

void CatalogueView::startFind() {
  finding_ = true;
  findText_.clear();
  // Must come before narrow, which reads index_ without a check while find is on.
  buildFindIndex();
  narrow();
}

void CatalogueView::endFind() {
  finding_ = false;
  findText_.clear();
  narrow();
}

void CatalogueView::setFindText(std::string_view text) {
  findText_.assign(text);
  narrow();
}

int CatalogueView::count() const { return filtered() ? static_cast<int>(shown_.size()) : games_.gameCount; }

int CatalogueView::entryAt(int position) const {
  // Passed through unchecked: without a filter, a number outside the list comes back as it is.
  if (!filtered()) return position;
  return position >= 1 && position <= count() ? shown_[static_cast<std::size_t>(position - 1)] : 0;
}

int CatalogueView::positionOf(int entry) const {
  if (!filtered()) return entry;
  return entry >= 1 && entry < static_cast<int>(positions_.size())
             ? positions_[static_cast<std::size_t>(entry)]
             : 0;
}

void CatalogueView::buildFindIndex() {
  const GameList& games = games_;
  if (index_ && indexedCount_ == games.gameCount) return;
  std::vector<FindEntry> entries;
  entries.reserve(static_cast<std::size_t>(games.gameCount));
  for (int i = 1; i <= games.gameCount; ++i) {
    const GameEntry& entry = games.entry(i);
    entries.push_back(
        {.shortName = entry.shortName, .description = entry.description, .manufacturer = {}, .year = {}});
  }
  index_ = std::make_unique<FindIndex>(entries);
  indexedCount_ = games.gameCount;
  // One slot more than there are entries, so that an entry number is its own index; slot 0 stays
  // unused.
  const auto slots = static_cast<std::size_t>(games.gameCount) + 1;
  matched_.assign(slots, 0);
  shown_.reserve(slots);
}

void CatalogueView::narrow() {
  const GameList& games = games_;
  // Room for every entry once, so a key allocates nothing.
  positions_.resize(static_cast<std::size_t>(games.gameCount) + 1, 0);
  // Has to run before shown_ is emptied, as shown_ is the record of which slots are set. Only
  // those are reset, not the whole table.
  for (const int entry : shown_) positions_[static_cast<std::size_t>(entry)] = 0;
  shown_.clear();
  if (!finding_) {
    shown_ = viewEntries_;
  } else if (kind_ == CatalogueViewKind::all) {
    // The index covers the whole list and already puts exact short names first, so its order is
    // taken as it is.
    for (const std::uint32_t match : index_->find(findText_)) shown_.push_back(static_cast<int>(match) + 1);
  } else {
    const std::span<const std::uint32_t> matches = index_->find(findText_);
    // The index answers in list order, but a view such as the recent games has its own. Marking
    // the matches and then walking viewEntries_ keeps the view's order.
    for (const std::uint32_t match : matches) matched_[match + 1] = 1;
    const std::string_view exact = trimmed(findText_);
    for (const int entry : viewEntries_) {
      if (matched_[static_cast<std::size_t>(entry)] != 0) shown_.push_back(entry);
    }
    // That walk loses the index's exact-first order, so it is restored here. With 5, 2 and 9 left
    // and 9 named exactly by the text, the panel shows 9, 5, 2.
    std::stable_partition(shown_.begin(), shown_.end(), [&](int entry) {
      return compareIgnoringCase(games.entry(entry).shortName, exact) == 0;
    });
    // Leaves matched_ all zero for the next find by undoing just the marks set above.
    for (const std::uint32_t match : matches) matched_[match + 1] = 0;
  }
  placeShown();
}

void CatalogueView::placeShown() {
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    positions_[static_cast<std::size_t>(shown_[i])] = static_cast<int>(i) + 1;
  }
}

}  // namespace quorvist
