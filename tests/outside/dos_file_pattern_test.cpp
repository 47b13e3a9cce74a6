/*
 * Checks matchesPattern against a table of patterns and names, covering letter case, an empty
 * stretch under '*', and names that miss the pattern by a character or so.
 */
#include "outside/dos_file_pattern.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvist {
namespace {

// A pattern that is a '*' and a plain ending is matched by the name's end;
// every other pattern by the wildcard steps. Both must agree with DOS.
TEST(MatchesPatternTest, EndingsAndWildcardsMatchAsOnDos) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // A '*' may stand for nothing, so "*.zip" takes ".zip", but not "zip", which lacks the dot.
  // "*.*" is the exception to that literal dot: it takes "noext" as well. A '?' stands for one
  // character: "*.?z" takes "galaga.7z", while "galaga.zip" fails because it ends in 'p'. "**.zip"
  // has a second '*' before its ending, so it is not the plain form.
  for (const Case& c : std::vector<Case>{{"*.zip", "pacman.zip", true},
                                         {"*.zip", "Galaga.ZIP", true},
                                         {"*.ZIP", "pacman.zip", true},
                                         {"*.zip", ".zip", true},
                                         {"*.zip", "zip", false},
                                         {"*.zip", "pacman.zipx", false},
                                         {"*.zip", "pacman.7z", false},
                                         {"*.7z", "galaga.7Z", true},
                                         {"*ab", "bab", true},
                                         {"*ab", "ab", true},
                                         {"*ab", "b", false},
                                         {"*", "", true},
                                         {"*", "any.txt", true},
                                         {"*.*", "noext", true},
                                         {"*.*", "one.txt", true},
                                         {"*.?z", "galaga.7z", true},
                                         {"*.?z", "galaga.zip", false},
                                         {"have*.txt", "have1.txt", true},
                                         {"have*.txt", "havelist.txt", true},
                                         {"have*.txt", "hav.txt", false},
                                         {"**.zip", "pacman.zip", true},
                                         {"pacman.zip", "PACMAN.ZIP", true},
                                         {"pacman.zip", "pacman.zi", false}}) {
    // The rows have no names, so a failure prints the pattern and the name; the remaining rows
    // still run.
    EXPECT_EQ(matchesPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
}

}  // namespace
}  // namespace quorvist
