#pragma once

// How a wait of the HTTP client, or one turn of the window's events, ended.
enum class WaitEnd {
    Done,     // the condition holds, or the turn ran
    TimedOut, // the time ran out first
    Quitting, // the application is quitting
};
