// wavemoor-tool content: checks the game's tables and texts.
//   content check   loads every table and prints each broken rule; exit 1 on any.
//                   Notes (lines starting "note: ") break no rule.
#include <iostream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "game/data/rules/ContentValidator.h"
#include "tools/ToolCommand.h"

namespace {

const char* const kUsage = "  content check      load every table and check the rules between them\n";

int runContent(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || args[0] != "check") {
        err << "usage:\n" << kUsage;
        return ExitUsage;
    }
    ContentValidator validator;
    auto violations = validator.run();
    engine::Application::shutdown();
    for (const auto& n : validator.notes()) out << "note: " << n.text() << "\n";
    for (const auto& v : violations) out << v.text() << "\n";
    if (!violations.empty()) {
        err << "wavemoor-tool: " << violations.size() << " content rule(s) broken\n";
        return ExitFailure;
    }
    out << "content check: every table loaded and every rule holds\n";
    return ExitOk;
}

}  // namespace

WM_TOOL_COMMAND("content", kUsage, runContent);
