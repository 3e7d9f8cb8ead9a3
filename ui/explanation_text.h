/*
 * Holds the introductory text as a compile-time table of string views, one entry per line, with
 * empty entries for the blank lines between paragraphs.
 */
#pragma once

// What the text panel says at start, line by line; trailing and double spaces are the author's.

#include <array>
#include <string_view>

namespace shuntline::ui {

// The size is part of the type, so a new line means raising 23: an entry too many does not
// compile, while one too few leaves an empty view at the end, which reads as one more blank line.
// The views point at string literals, which last as long as the program.
inline constexpr std::array<std::string_view, 23> kExplanationText{
    "Here's some demo code showing how to move a",
    "row up or down the grid based on arrow clicks.",
    "",
    "Moving the row requires a temporary Stringlist to hold ",
    "a row while it is being replaced.  There are two ",
    "versions of the MoveGridRow procedure, one ",
    "receiving a preallocated Temp stringlist as part of its ",
    "calling parameters, another which allocates the ",
    "stringlist, moves the rows, and then frees the list.  The ",
    "timing buttons compare times for the two methods and ",
    "seem to indicate that preallocating has very little (or ",
    "negative) speed-up effect.  The 2nd button hides the ",
    "grid while moving and shiws that  redrawing the grid ",
    "than that uses much more time than actual move time. ",
    "",
    "A viewer Dravel had requested the  ability to carry a",
    "hidden \"record number\" along with each row. I",
    "implemented this using the \"Objects\" property for cell 0 ",
    "of each row to hold an integer. Test numbers were ",
    "generated as 10x the original row  number. To verify ",
    "that object data was moved with the rows, \"Dravel's ",
    "button\" lists the record numbers after the rows have ",
    "been rearranged.",
};

} // namespace shuntline::ui
