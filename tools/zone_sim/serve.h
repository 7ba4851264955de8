// zone-sim --serve: an empty world that a test program drives line by line. The program sends
// WM_COPYDATA (dwData kServeLine, the data one UTF-8 script line) to the hidden window of class
// "ZoneSimControl"; the line is performed at once and answered: 1 done or held, 0 a check failed,
// 2 a bad line. "quit" or WM_CLOSE ends the server.
//
// The answer comes once the line is done, so a line that waits (wait, expect post) keeps the
// sender waiting in SendMessage: a program whose own windows must act meanwhile (Parlo's core
// typing into a room) sends from another thread, or with SendMessageTimeout.
#pragma once

#include <ostream>

namespace parlo::zonesim {

inline constexpr wchar_t kControlClass[] = L"ZoneSimControl";
inline constexpr unsigned long kServeLine = 1;
enum ServeAnswer { kAnswerFailed = 0, kAnswerDone = 1, kAnswerBadLine = 2 };

struct ServeOptions {
    // End with the process that started this one (zone-sim.exe --serve); a server on a thread
    // of the test program itself has nothing to watch.
    bool end_with_parent = true;
};

// Runs on the calling thread, which owns the world's windows, until "quit", WM_CLOSE or the end
// of the process that started zone-sim. Exit status: 0, or 1 when a check failed; 2 when the
// world could not be made.
int Serve(std::ostream& out, std::ostream& err, const ServeOptions& options = {});

}  // namespace parlo::zonesim
