#pragma once
// The game's command-message manager. Game messages act in their
// constructor and carry no delay, so handing one over queues nothing and
// the manager keeps none.
#include <memory>
#include <utility>

#include "engine/core/Event.h"
#include "framework/core/msg/FrameMsgManager.h"

class GameMsgManager : public TLib::FrameMsgManager<GameMsgManager> {
public:
    // Starts the queue with the settings' per-frame count.
    void initialize();

    void addMsg(std::shared_ptr<TLib::Msg> msg) override;

    // Every message handed over, before the library runs it. Nothing in the
    // game listens; tests and tools subscribe to see what was sent.
    static engine::Event<const std::shared_ptr<TLib::Msg>&>& msgTap();

    // Makes a message of type M (which acts as it is made) and hands it over.
    // Nothing is made when no manager can be had (tools, the shutdown save),
    // so databases may call this from anywhere.
    template <class M, class... A>
    static void send(A&&... args) {
        if (GameMsgManager* manager = instance()) manager->addMsg(std::make_shared<M>(std::forward<A>(args)...));
    }
};
