#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "program/find_index.h"

namespace quorvist {

struct GameList;
class Favourites;
class PlayHistory;

/// Which games the game panel lists beyond the whole list: the marked
/// ones, the played ones last played first, the played ones most played
/// first.
enum class CatalogueViewKind : std::uint8_t { all, favourites, recent, mostPlayed };

/// The view after `kind` in F4's cycle, the last one back to the whole list.
CatalogueViewKind nextViewKind(CatalogueViewKind kind);
/// The view's name in the settings file and the right-hand column.
std::string_view viewName(CatalogueViewKind kind);
/// The view a name gives, the whole list for any other text.
CatalogueViewKind viewKindNamed(std::string_view name);

/// What the game panel shows: entry numbers of the game list, in the order
/// shown, made by filters run one after the other:
///
///   1. the view (the whole list, the favourites, the recent or the most
///      played games), made when the view, the list, the favourites or the
///      play log change (`rebuild`);
///   2. a scope over the machine's facts filters the view's entries here,
///      keeping their order, before find;
///   3. find: the entries whose fields hold every word of the find text,
///      the short names equal to it first, made at each key (`setFindText`).
///
/// The list component works on positions 1 to count(); `entryAt` turns a
/// position into the game list's number, which the launch, the lookup and
/// the file actions use. While nothing filters (the whole list, no find),
/// a position is the entry's own number, so the list is the specified one.
class CatalogueView {
 public:
  /// A view of the list, which must outlive it.
  explicit CatalogueView(const GameList& games);
  ~CatalogueView();
  CatalogueView(const CatalogueView&) = delete;
  CatalogueView& operator=(const CatalogueView&) = delete;

  CatalogueViewKind kind() const { return kind_; }
  void setKind(CatalogueViewKind kind) { kind_ = kind; }

  /// Makes the view's entries anew from the list, the marks and the log,
  /// then narrows them by the find text (if find is on).
  void rebuild(const Favourites& favourites, const PlayHistory& history);

  bool finding() const { return finding_; }
  const std::string& findText() const { return findText_; }
  /// Turns find on with an empty text (every entry of the view shown).
  void startFind();
  /// Turns find off: the view's entries shown again.
  void endFind();
  /// Narrows the view's entries to the text's matches (find must be on).
  void setFindText(std::string_view text);

  /// True while the shown entries are not the whole list in its order.
  bool filtered() const { return kind_ != CatalogueViewKind::all || finding_; }
  /// The entries shown: the whole list's count while nothing filters.
  int count() const;
  /// The entry number at a position 1 to count(); an unfiltered view gives
  /// the position itself, a filtered one 0 outside the positions.
  int entryAt(int position) const;
  /// The position of an entry number, 0 when it is not shown; the number
  /// itself while nothing filters.
  int positionOf(int entry) const;

 private:
  void buildFindIndex();
  void narrow();
  void placeShown();

  const GameList& games_;
  CatalogueViewKind kind_ = CatalogueViewKind::all;
  bool finding_ = false;
  std::string findText_;
  std::unique_ptr<FindIndex> index_;  // over the whole list, made when find first starts
  int indexedCount_ = -1;
  std::vector<int> viewEntries_;       // step 1 (and 2): the view's entries in its order
  std::vector<int> shown_;             // step 3: what the panel shows
  std::vector<std::uint8_t> matched_;  // per entry number: a find match (views other than the whole list)
  std::vector<int> positions_;         // per entry number: its position in shown_, 0 when not shown
};

}  // namespace quorvist
