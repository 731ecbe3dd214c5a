// wavemoor-tool: developer and player utilities, one subcommand each.
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/ToolCommand.h"

namespace {

void printUsage(std::ostream& out) {
    out << "usage: wavemoor-tool <command> [arguments]\n\ncommands:\n";
    for (const auto& command : ToolCommands::all()) out << command.usage;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        printUsage(std::cerr);
        return ExitUsage;
    }
    if (args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        printUsage(std::cout);
        return ExitOk;
    }
    const ToolCommand* command = ToolCommands::find(args[0]);
    if (!command) {
        std::cerr << "wavemoor-tool: unknown command '" << args[0] << "'\n\n";
        printUsage(std::cerr);
        return ExitUsage;
    }
    // The commands print their own messages; the engine's log echo would repeat them.
    engine::Log::setEcho(false);
    args.erase(args.begin());
    return command->run(args, std::cin, std::cout, std::cerr);
}
