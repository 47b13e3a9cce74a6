#pragma once

namespace quorvist {

class CommandInterpreter;
class Console;
class Screen;
class TextFiles;
struct GameList;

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
/// runs out. Sets gameCount (at most GameList::kMaxGames).
void matchSupportedGames(GameList& games, TextFiles& files, Console& console, long databaseLineCount);

/// Sorts namelist.txt into romshave.txt and loads its lines into GameList:
/// gameCount lines at most, and no more than the file holds (gameCount
/// becomes the number of lines read).
void loadGameList(GameList& games, TextFiles& files, Screen& screen, CommandInterpreter& interpreter);

/// The last step of loadGameList: the lines of the sorted romshave.txt
/// into GameList, as loadGameList loads them.
void readGameList(GameList& games, TextFiles& files);

}  // namespace quorvist
