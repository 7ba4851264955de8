// The desktop shell: message boxes, the beep, the tray icon and the program's own presence.
#pragma once

#include <string>
#include <string_view>

namespace parlo {

class Shell {
public:
    virtual ~Shell() = default;

    // A modal message box with an OK button only.
    virtual void ShowMessage(std::string_view title, std::string_view text) = 0;
    virtual void Beep() = 0;
    virtual bool AddTrayIcon(std::string_view tip) = 0;
    virtual void DeleteTrayIcon() = 0;
    // Brings the program's own window to the front and shows the tray menu at the pointer.
    virtual void PopUpTrayMenu() = 0;
    virtual bool AnotherInstanceRuns() = 0;
    virtual void HideFromTaskList() = 0;
    virtual bool VisibleInTaskList() = 0;
    // The program's hidden main window as it really is: another program may show it.
    virtual bool MainWindowShown() = 0;
    virtual void HideMainWindow() = 0;
    // "Start Parlo when I log on": the value of the user's Run key that starts the program.
    // True while it starts this program in the folder it works in now (LogonCommand() of
    // platform/command_line.h); false for none, another program or another folder.
    virtual bool StartsAtLogon() = 0;
    // Writes that value for this program and folder (replacing one that names another), or
    // removes it; false when the system refuses, and then the value is as it was.
    virtual bool SetStartAtLogon(bool start) = 0;
};

}  // namespace parlo
