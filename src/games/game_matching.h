#pragma once

#include <string>
#include <unordered_map>

namespace quorvist {

class CommandInterpreter;
class Console;
class Screen;
class TextFiles;
struct GameList;

/// The short name of the present set each matched description belongs to
/// (the first in the database's order where several share it).
using MatchedSets = std::unordered_map<std::string, std::string>;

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
/// runs out. Sets gameCount (at most GameList::kMaxGames) and returns the
/// matched sets, for the game list's short names.
MatchedSets matchSupportedGames(GameList& games, TextFiles& files, Console& console, long databaseLineCount);

/// Sorts namelist.txt into romshave.txt and loads its lines into GameList:
/// gameCount lines at most, and no more than the file holds (gameCount
/// becomes the number of lines read). Each entry takes its short name from
/// the matched sets; one they do not hold has none.
void loadGameList(GameList& games, TextFiles& files, Screen& screen, CommandInterpreter& interpreter,
                  const MatchedSets& matched = {});

}  // namespace quorvist
