/*
 * Connects two menu panels to the session manager in the registry. The form copies the manager's
 * settings into its fields when enabled and writes an edited field straight back, so the manager
 * holds the values and the form keeps no copy of its own. The connecting panel measures time from
 * its enabling and gives up an attempt that is still pending after the time-out. With no session
 * manager registered, the form's methods change nothing.
 */
#include "game/core/connection_info.h"

#include <charconv>

#include "engine/net/network_client.h"
#include "engine/runtime/runtime.h"
#include "game/core/game_network.h"
#include "game/shared/borvek.h"

namespace borvek {

ConnectionInfo::ConnectionInfo() {
  // The form's fields call these as they change.
  Receive("SetServerIP", &ConnectionInfo::SetServerIP);
  Receive("SetServerName", &ConnectionInfo::SetServerName);
  Receive("SetServerNameFillter", &ConnectionInfo::SetServerNameFillter);
  Receive("SetPassword", &ConnectionInfo::SetPassword);
  Receive("SetPort", &ConnectionInfo::SetPort);
}

void ConnectionInfo::OnEnable() {
  GameNetwork* net = Borvek::Get().gameNetwork.get();
  if (!net) return;
  if (PortText) PortText->SetText(std::to_string(net->networkPort));
  if (ServerIPText) ServerIPText->SetText(net->networkAddress);
  if (ServerNameText) ServerNameText->SetText(net->matchName);
  if (ServerNameFillterText) ServerNameFillterText->SetText(net->HostNameFillter);
  if (PaasswordText) {
    // The password is shown masked, never as text.
    PaasswordText->contentType = engine::InputContentType::Password;
    PaasswordText->SetText(net->HostPassword);
  }
}

void ConnectionInfo::SetServerIP(const engine::InputField& entry) {
  if (GameNetwork* net = Borvek::Get().gameNetwork.get()) net->networkAddress = entry.text;
}

void ConnectionInfo::SetServerName(const engine::InputField& entry) {
  if (GameNetwork* net = Borvek::Get().gameNetwork.get()) net->matchName = entry.text;
}

void ConnectionInfo::SetServerNameFillter(const engine::InputField& entry) {
  if (GameNetwork* net = Borvek::Get().gameNetwork.get()) net->HostNameFillter = entry.text;
}

void ConnectionInfo::SetPassword(const engine::InputField& entry) {
  if (GameNetwork* net = Borvek::Get().gameNetwork.get()) net->HostPassword = entry.text;
}

void ConnectionInfo::SetPort(const engine::InputField& entry) {
  GameNetwork* net = Borvek::Get().gameNetwork.get();
  if (!net) return;
  int port = 0;
  const std::string& text = entry.text;
  // The whole text must be a number: "7777" is taken, "80a" stops early, "" and "+80" fail to
  // parse, and "70000" parses but is out of range. A refused entry leaves networkPort as it was.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  // Only a whole port number 1..65535 replaces the current one.
  if (ec == std::errc() && end == text.data() + text.size() && port >= 1 && port <= 65535) net->networkPort = port;
}

void ConnectingEvent::OnEnable() {
  if (engine::GameObject* p = Preloading.get()) p->SetActive(true);
  conneted = false;
  timeTemp = static_cast<float>(runtime().time().time());
}

// With Timeout 10, a panel enabled at 12 s acts from 22 s on, and again on later frames while it
// stays enabled and conneted is false. The client check keeps such a repeat from ending a
// connection that did succeed.
void ConnectingEvent::Update() {
  float now = static_cast<float>(runtime().time().time());
  if (conneted || now < timeTemp + Timeout) return;
  if (engine::Text* t = TextInfo.get()) t->text = "Error #53";
  if (engine::GameObject* p = Preloading.get()) p->SetActive(false);
  // The time-out ends the attempt too: a pending client or match request stops.
  if (GameNetwork* net = Borvek::Get().gameNetwork.get())
    if (net->client().active() && !net->client().isConnected()) net->Disconnect();
}

}  // namespace borvek
