/*
 * Keeps the program's subcommands in one list sorted by name, filled by registration objects
 * during static initialisation and read afterwards.
 */
#include "tools/ToolCommand.h"

#include <algorithm>

namespace {

std::vector<ToolCommand>& registry() {
    // Created on first use, so a registration may run before this file's own statics, and never
    // destroyed.
    static auto* commands = new std::vector<ToolCommand>;
    return *commands;
}

}  // namespace

void ToolCommands::add(ToolCommand command) {
    auto& commands = registry();
    // Listed by name, so the help text does not depend on link order.
    auto at = std::lower_bound(commands.begin(), commands.end(), command.name,
                               [](const ToolCommand& c, const std::string& name) { return c.name < name; });
    commands.insert(at, std::move(command));
}

const ToolCommand* ToolCommands::find(const std::string& name) {
    for (const auto& c : registry())
        if (c.name == name) return &c;
    return nullptr;
}

const std::vector<ToolCommand>& ToolCommands::all() { return registry(); }
