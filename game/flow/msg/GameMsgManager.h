#pragma once
// The game's command-message queue. Game messages act in their constructor
// and carry no delay, so addMsg runs them at once; the manager also keeps
// the class names of the messages handed to it, oldest first, for tests.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/msg/FrameMsgManager.h"

class GameMsgManager : public TLib::FrameMsgManager<GameMsgManager> {
public:
    // Starts the queue with the settings' per-frame count.
    void initialize();

    void addMsg(std::shared_ptr<TLib::Msg> msg) override;

    static const std::vector<std::string>& sentNames();
    static void clearSent();

    // The message objects themselves, oldest first (cleared with clearSent()).
    static const std::vector<std::shared_ptr<TLib::Msg>>& sentMsgs();
    // The sent messages of class M, oldest first.
    template <class M>
    static std::vector<std::shared_ptr<M>> sentOf() {
        std::vector<std::shared_ptr<M>> out;
        for (const auto& m : sentMsgs())
            if (auto typed = std::dynamic_pointer_cast<M>(m)) out.push_back(std::move(typed));
        return out;
    }
};
