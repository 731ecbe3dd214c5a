#pragma once
// Subcommands of wavemoor-tool. Each lives in its own tools/<Name>Command.cpp
// and registers itself with WM_TOOL_COMMAND; main.cpp only dispatches:
//   wavemoor-tool <command> [arguments...]
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

struct ToolCommand {
    // Arguments after the command's name; the exit status is returned.
    using Run = std::function<int(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                                  std::ostream& err)>;

    std::string name;  // the first argument, e.g. "save"
    std::string usage;  // one line per form, without the program name
    Run run;
};

// Exit statuses shared by the commands.
enum ToolExit : int { ExitOk = 0, ExitFailure = 1, ExitUsage = 2 };

class ToolCommands {
public:
    static void add(ToolCommand command);
    static const ToolCommand* find(const std::string& name);
    static const std::vector<ToolCommand>& all();
};

struct ToolCommandRegistration {
    explicit ToolCommandRegistration(ToolCommand command) { ToolCommands::add(std::move(command)); }
};

#define WM_TOOL_COMMAND_CAT2(a, b) a##b
#define WM_TOOL_COMMAND_CAT(a, b) WM_TOOL_COMMAND_CAT2(a, b)
#define WM_TOOL_COMMAND(...) \
    static const ToolCommandRegistration WM_TOOL_COMMAND_CAT(wmToolCommand_, __LINE__)(ToolCommand{__VA_ARGS__})
