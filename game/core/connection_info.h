#pragma once
// The menu's connection form: shows and stores the address, port, match name, password and
// match-name filter of the session manager.
#include "engine/gui/controls.h"
#include "engine/gui/graphic.h"
#include "engine/runtime/component.h"

namespace borvek {

class ConnectionInfo : public engine::Component {
 public:
  engine::Ref<engine::InputField> PortText;
  engine::Ref<engine::InputField> PaasswordText;
  engine::Ref<engine::InputField> ServerIPText;
  engine::Ref<engine::InputField> ServerNameText;
  engine::Ref<engine::InputField> ServerNameFillterText;

  ConnectionInfo();
  void OnEnable() override;
  void SetServerIP(const engine::InputField& entry);
  void SetServerName(const engine::InputField& entry);
  void SetServerNameFillter(const engine::InputField& entry);
  void SetPassword(const engine::InputField& entry);
  void SetPort(const engine::InputField& entry);
};

// The menu's connecting panel: a loading indicator, and an error text after the time-out.
class ConnectingEvent : public engine::Component {
 public:
  engine::Ref<engine::Text> TextInfo;
  float Timeout = 10.0f;
  engine::Ref<engine::GameObject> Preloading;
  float timeTemp = 0;
  bool conneted = false;

  void OnEnable() override;
  void Update() override;
};

}  // namespace borvek
