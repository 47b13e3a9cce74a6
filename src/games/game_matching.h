#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "program/game_list.h"

namespace quorvist {

class CommandInterpreter;
class Console;
class Screen;
class TextFiles;

/// The present sets the merge matched, for the game list's short names:
/// each kept as its description's hash and its short name (24 bytes a set,
/// as a large listing matches tens of thousands). Two descriptions with
/// one hash are not told apart.
class MatchedSets {
 public:
  /// Adds a set, in the database's order; a name longer than 16
  /// characters is not kept.
  void add(std::string_view description, std::string_view shortName);
  /// Ends the adding and orders the sets for the look-ups.
  void finish();
  /// The short name of the first set added with this description, or the
  /// empty text; a view into the sets, valid while they are not changed.
  std::string_view shortNameOf(std::string_view description) const;

 private:
  struct Set {
    std::size_t hash;
    std::array<char, 16> name;
  };
  std::vector<Set> sets_;
};

/// The progress of the merge after `linesRead` of `databaseLineCount`
/// database lines: the integer part of (linesRead / databaseLineCount) x 100,
/// computed in single precision, division first.
int progressPercent(long linesRead, long databaseLineCount);

/// The single merge pass over the game database dirlist2.txt and the
/// inventory havelist.txt (closing the inventory's channels 1 and 2 first).
/// Writes the description of every present, supported game to namelist.txt
/// and every game line whose ROM set is missing to notfound.txt, showing
/// the progress on row 4. Lines that are neither a header nor a game line
/// with a plain short name are passed over. The merge ends when either file
/// runs out. Sets gameCount (at most `tableSize`: the DOS table's
/// GameList::kMaxGames, or every match for today's MAME) and returns the
/// matched sets, for the game list's short names.
MatchedSets matchSupportedGames(GameList& games, TextFiles& files, Console& console, long databaseLineCount,
                                long tableSize = GameList::kMaxGames);

/// Sorts namelist.txt into romshave.txt and loads its lines into GameList:
/// gameCount lines at most, and no more than the file holds (gameCount
/// becomes the number of lines read). Each entry takes its short name from
/// the matched sets; one they do not hold has none.
void loadGameList(GameList& games, TextFiles& files, Screen& screen, CommandInterpreter& interpreter,
                  const MatchedSets& matched = {});

/// The last step of loadGameList: the lines of the sorted romshave.txt
/// into GameList, as loadGameList loads them.
void readGameList(GameList& games, TextFiles& files, const MatchedSets& matched);

}  // namespace quorvist
