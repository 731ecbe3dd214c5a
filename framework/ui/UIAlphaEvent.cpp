/*
 * Drives an alpha fade as a single state of the event's state function. initialize() registers the
 * state and reads the arguments, run() enters it, and updateEvent() in the base class then steps
 * it until the updater reports that it is done.
 */
#include "framework/ui/UIAlphaEvent.h"

#include "engine/time/Time.h"
#include "framework/core/console/Console.h"

namespace TLib::UIEvent {

void UIAlphaEvent::initialize(const Args& args) {
    Console::assertion(!args.empty(), "args is null");
    Console::assertion(args.size() == 4, "invalid alpha event args length {0}", args.size());
    // The base call runs initState() before the fields below are filled. That works because the
    // state's functions read the members when they are called, not when they are registered.
    UIEvent::initialize(args);
    engine::ui::CanvasGroup* group = nullptr;
    if (auto* const* g = getArg<engine::ui::CanvasGroup*>(args, 0)) group = *g;
    m_canvasGroup = group;
    m_initAlpha = getArgFloat(args, 1);
    m_destAlpha = getArgFloat(args, 2);
    m_eventTime = getArgFloat(args, 3);
    if (!group) Console::warning("CanvasGroup is null");
    Console::assertion(m_eventTime > 0.f, "invalid event time {0}", m_eventTime);
}

void UIAlphaEvent::initState() {
    addStateCase(ChangeAlpha, StateFunctionCase(
                                  [this](const Args&) {
                                      auto* group = m_canvasGroup.get();
                                      if (!group) {
                                          // Ending here still calls the callback, so whoever waits
                                          // for the fade is not left hanging when the group is
                                          // gone.
                                          end();
                                          return;
                                      }
                                      group->setAlpha(m_initAlpha);
                                      m_updater.initialize(m_initAlpha, m_destAlpha, m_eventTime);
                                  },
                                  {},
                                  [this] {
                                      auto* group = m_canvasGroup.get();
                                      if (!group) {
                                          end();
                                          return;
                                      }
                                      bool finished = false;
                                      m_updater.update(engine::Time::unscaledDeltaTime(), [&](bool done, float v) {
                                          group->setAlpha(v);
                                          finished = done;
                                      });
                                      // Called after update() has returned, because the callback
                                      // may run the event again and so set up m_updater anew.
                                      if (finished) end();
                                  }));
}

void UIAlphaEvent::run(engine::Entity* eventObject, Action callback) {
    // The base call comes first: entering the state can call end(), which needs the callback
    // stored and clears the running flag.
    UIEvent::run(eventObject, std::move(callback));
    setStateCase(ChangeAlpha);
}

}  // namespace TLib::UIEvent
