#pragma once

#include <string>

namespace quorvist {

struct Program;

/// What the game panel offers beyond the specified one, for today's MAME
/// (0.200 or later) only: find mode, favourites and the views, over the
/// front end's own files in the MAME directory (the current directory).
/// The panel's key rows call these; each keeps `selectedGame` a number of
/// the whole list and leaves the drawing to the panel.

/// True for a MAME of 0.200 or later; the specified MAME's panel stays as
/// it is.
bool catalogueOn(const Program& program);

/// Reads the favourites, the play log and the view remembered, and makes
/// the view. Nothing for the specified MAME.
void loadCatalogue(Program& program);
/// Makes the view anew (after a game run, a mark), keeping the find text
/// and the selected game where it is still shown.
void refreshCatalogue(Program& program);

/// Find mode on with an empty text.
void startFind(Program& program);
/// The find text with one more character (CP437), or its last one erased;
/// the first match becomes selected.
void typeIntoFind(Program& program, char typed);
void eraseFromFind(Program& program);
/// Find mode off: the view's entries shown again, the selected game kept.
void endFind(Program& program);

/// Marks or unmarks the selected game and saves the favourites.
void toggleFavourite(Program& program);
/// The next view of F4's cycle, remembered in the settings file.
void cycleView(Program& program);

/// Row 24's find line for the current text and matches, empty while find
/// mode is off.
std::string findLine(const Program& program);
/// What the list says in place of its rows when nothing is shown.
std::string nothingShownLine(const Program& program);

}  // namespace quorvist
