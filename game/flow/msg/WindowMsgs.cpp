// The message-window commands: each opens its window at once.
#include <memory>

#include "game/flow/msg/MsgMessageWindow.h"
#include "game/flow/msg/MsgOKMessageWindow.h"
#include "game/flow/msg/MsgToastMessageWindow.h"
#include "game/flow/msg/MsgUpdateMessageWindow.h"
#include "game/flow/msg/MsgYesNoImageMessageWindow.h"
#include "game/flow/msg/MsgYesNoMessageWindow.h"
#include "game/ui/base/WindowHelper.h"

namespace {
// Fills the fields that all message windows share and returns the data unopened, so a caller can
// add its own fields first. D must have these fields; the plain data type is used unless another
// is named. Buttons a window does not have get a null callback.
template <class D = UIMessageWindowCreateData>
std::shared_ptr<D> messageData(UIMessageWindow::eType type, std::string desc, TLib::Action yes, TLib::Action no,
                               TLib::Action close, bool userBlur, bool lastWindowDeactive) {
    auto data = std::make_shared<D>();
    data->messageType = type;
    // Text and callbacks arrive by value and are moved into the data. A caller that passes its
    // members therefore keeps its own copies.
    data->desc = std::move(desc);
    data->yesCallback = std::move(yes);
    data->noCallback = std::move(no);
    data->closeCallback = std::move(close);
    data->useBlur = userBlur;
    data->lastWindowDeactive = lastWindowDeactive;
    return data;
}
}  // namespace

MsgMessageWindow::MsgMessageWindow(std::string desc, TLib::Action closeCallback, bool userBlur, bool lastWindowDeactive,
                                   int _priority, float _delay)
    : TLib::Msg(_priority, _delay) {
    // A window without buttons: both answers are null, and only the close callback can report
    // back.
    WindowHelper::openMessageWindow(messageData(UIMessageWindow::eType::None, std::move(desc), nullptr, nullptr,
                                                std::move(closeCallback), userBlur, lastWindowDeactive));
}

MsgOKMessageWindow::MsgOKMessageWindow(std::string desc, TLib::Action yesCallback, TLib::Action closeCallback,
                                       bool userBlur, bool lastWindowDeactive, int _priority, float _delay)
    : TLib::Msg(_priority, _delay) {
    // The single OK button uses the yes callback, and the no callback stays null.
    WindowHelper::openMessageWindow(messageData(UIMessageWindow::eType::Ok, std::move(desc), std::move(yesCallback),
                                                nullptr, std::move(closeCallback), userBlur, lastWindowDeactive));
}

MsgYesNoMessageWindow::MsgYesNoMessageWindow(std::string _desc, TLib::Action _yesCallback, TLib::Action _noCallback,
                                             TLib::Action _closeCallback, bool _userBlur, bool _lastWindowDeactive,
                                             int _priority, float _delay)
    : TLib::Msg(_priority, _delay),
      desc(std::move(_desc)),
      yesCallback(std::move(_yesCallback)),
      noCallback(std::move(_noCallback)),
      closeCallback(std::move(_closeCallback)),
      userBlur(_userBlur),
      lastWindowDeactive(_lastWindowDeactive) {
    // Passes the members and not the parameters, which are empty after the moves above. They are
    // copied, so the command still holds its text and callbacks after the window has opened.
    WindowHelper::openMessageWindow(messageData(UIMessageWindow::eType::YesNo, desc, yesCallback, noCallback,
                                                closeCallback, userBlur, lastWindowDeactive));
}

MsgToastMessageWindow::MsgToastMessageWindow(std::string desc, float duration, TLib::Action closeCallback,
                                             bool userBlur, bool lastWindowDeactive, int _priority, float _delay)
    : TLib::Msg(_priority, _delay) {
    auto data = messageData(UIMessageWindow::eType::Toast, std::move(desc), nullptr, nullptr, std::move(closeCallback),
                            userBlur, lastWindowDeactive);
    // Only toasts need a duration, so it is not part of messageData. It has to be set before the
    // window is opened with this data.
    data->closeToastDuration = duration;
    WindowHelper::openMessageWindow(data);
}

MsgYesNoImageMessageWindow::MsgYesNoImageMessageWindow(std::string _spriteName, std::string _desc,
                                                       TLib::Action _yesCallback, TLib::Action _noCallback,
                                                       TLib::Action _closeCallback, bool _userBlur,
                                                       bool _lastWindowDeactive, int _priority, float _delay)
    : TLib::Msg(_priority, _delay),
      spriteName(std::move(_spriteName)),
      desc(std::move(_desc)),
      yesCallback(std::move(_yesCallback)),
      noCallback(std::move(_noCallback)),
      closeCallback(std::move(_closeCallback)),
      userBlur(_userBlur),
      lastWindowDeactive(_lastWindowDeactive) {
    // The data type must be named: it appears in none of the arguments, so the compiler cannot
    // deduce it and would fall back to the plain type. As in MsgYesNoMessageWindow, the members
    // are copied so that the command keeps them.
    auto data = messageData<UIImageMessageWindowCreateData>(UIMessageWindow::eType::YesNo, desc, yesCallback,
                                                            noCallback, closeCallback, userBlur, lastWindowDeactive);
    // Has to be in place before the window opens, since the data is handed over as a whole.
    data->spriteName = spriteName;
    WindowHelper::openImageMessageWindow(data);
}

MsgUpdateMessageWindow::MsgUpdateMessageWindow(std::string desc, TLib::Action yesCallback, TLib::Action noCallback,
                                               TLib::Action closeCallback, bool userBlur, bool lastWindowDeactive,
                                               int _priority, float _delay)
    : TLib::Msg(_priority, _delay) {
    auto data = messageData(UIMessageWindow::eType::YesNo, std::move(desc), std::move(yesCallback),
                            std::move(noCallback), std::move(closeCallback), userBlur, lastWindowDeactive);
    // The one setting that differs from an ordinary yes and no window, changed before opening. The
    // window also has its own opening helper, so it does not go through openMessageWindow.
    data->useTouchBlockEvent = false;
    WindowHelper::openUpdateMessageWindow(data);
}
