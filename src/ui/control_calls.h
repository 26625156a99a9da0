// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Calls from a window's controls to its model. Drawing the model's state
// sets controls, whose signals must not come back to the model as if the
// user had acted: while a Drawing scope stands, or once the model is gone,
// Forward drops every call.

namespace kronopax::ui {

class ControlCalls {
 public:
  // Runs `call` unless the window is drawing or its model is gone; true when
  // it ran.
  template <typename F>
  bool Forward(F&& call) {
    if (drawing_ > 0 || closed_) return false;
    ++forwarding_;
    call();
    --forwarding_;
    return true;
  }
  // A forwarded call is running: what the model tells now is the user's
  // own action on this window.
  bool Forwarding() const { return forwarding_ > 0; }

  // The window draws until the scope ends; scopes nest.
  class Drawing {
   public:
    explicit Drawing(ControlCalls& calls) : calls_(calls) { ++calls_.drawing_; }
    ~Drawing() { --calls_.drawing_; }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

   private:
    ControlCalls& calls_;
  };

  // The model is gone: no call may reach it any more.
  void Close() { closed_ = true; }

 private:
  int drawing_ = 0;
  int forwarding_ = 0;
  bool closed_ = false;
};

}  // namespace kronopax::ui
