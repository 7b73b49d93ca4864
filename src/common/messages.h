#pragma once
// The message catalogue: a short key word names a fixed text, button set,
// icon and default button, so that the same question always looks the same.
#include <functional>
#include <string>

#include "common/prompter.h"

namespace momiji {

struct MsgEntry {
    std::string text;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    int defaultAnswer = kAnsNone;  // the answer code of the preselected button
};

// The catalogue entry of a key with the caller's extra text filled in.
// False for an unknown key (keys are compared exactly).
bool fnMsgEntry(const std::string& key, const std::string& extra, MsgEntry& entry);

// Shows the catalogue message of key through the prompter, titled
// "ＴＮもみじまる".  Returns the button pressed (1 OK, 2 Cancel, 6 Yes,
// 7 No), or 0 for an unknown key, in which case nothing is shown.  With
// yield, pending window-system events are processed before the box.
int fnMsg(const std::string& key, const std::string& extra = "", bool yield = false);

// Lets the window system catch up (paints, pending input).  The windowed
// program installs the hook; without one nothing happens.
void fnDoEvents();
void setDoEventsHook(std::function<void()> hook);

}  // namespace momiji
