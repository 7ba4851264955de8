// What CustomBOT A and B share: the editing controls of their windows, START/STOP with its
// checks and the saving of the lists, the Running announcement and the frame of an answer.
// A list file that is there but could not be read at load is never saved over: the bot runs on
// what its window holds, saves none of its lists in this run, and says so at the first START.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bots/bot.h"
#include "bots/list_file.h"

namespace parlo::custom {

inline constexpr std::string_view kErrorTitle = "Error:";
inline constexpr std::string_view kIncludeName = "  Include Responders Name";
inline constexpr std::size_t kIncludeNameBox = 0;  // Check1(0)
inline constexpr int kAddButton = 0;               // Command2
inline constexpr int kRemoveButton = 1;            // Command3
inline constexpr int kClearButton = 2;             // Command4

class CustomBot : public Bot {
  public:
    void OnCommand1() final;
    void OnButton(int index) final;
    void OnMinuteTick(bool announce) final;

  protected:
    // Lays out the controls both windows have; the bot adds captions and lists.
    CustomBot(Program& program, std::string_view caption);

    // Defaults at load: first room option, the name box ticked, editing enabled.
    void LoadDefaults();
    // "*** NAME: answer ***" when the name box is ticked, else "*** answer ***".
    std::string Frame(std::string_view speaker, std::string_view answer) const;
    void Refuse(std::string_view message);
    // A list file's entries; empty, and remembered, when the file could not be read.
    EntryList ReadList(std::string_view file);
    ListBox& List1() { return *window_.list1; }
    TextBox& Text1() { return *window_.text1; }
    TextBox& Text2() { return *window_.text2; }

    // The words after "On - " and "Running - " in the banners ("Command: !hi").
    virtual std::string CommandWords() const = 0;
    // Writes the lists to their files; the file that could not be written, if any.
    virtual std::optional<std::string_view> SaveLists() = 0;
    virtual void Add() = 0;
    // Removes the pair at the visible row `row` (a valid row of List1).
    virtual void RemoveRow(int row) = 0;
    virtual void ClearLists() = 0;

  private:
    void SetEditingEnabled(bool enabled);

    std::vector<std::string_view> unreadable_;  // list files that could not be read at load
    bool unreadable_told_ = false;
};

}  // namespace parlo::custom
