#pragma once
// The program's start: the start values, then the first window.

struct ListState;

// Sets the start settings and empties the lines, shows the main window
// (whose target-rate popup then sets the target rate and its tag), and sets
// the 24-hour limit of the start source rate.
void startProgram(ListState& state);
