#include "engine/net/network_connection.h"

#include "engine/net/messages.h"
#include "engine/net/net_object.h"
#include "engine/runtime/game_object.h"

namespace engine {

NetObject* NetworkConnection::playerIdentity() const {
  GameObject* player = player_.get();
  return player ? player->GetComponent<NetObject>() : nullptr;
}

std::string NetworkConnection::Describe() const {
  std::string text = "connection " + std::to_string(connectionId_);
  if (!address_.empty()) text += " (" + address_ + ")";
  return text;
}

void NetworkConnection::Queue(Channel channel, std::span<const std::uint8_t> message) {
  if (channel == Channel::Reliable) {
    // The receiver refuses packets above kMaxPacketSize; the channel keeps the order of batches.
    if (reliable_.empty() || reliable_.back().size() + message.size() + 8 > kMaxPacketSize) reliable_.emplace_back();
    AppendFramed(reliable_.back(), message);
    return;
  }
  // A message that does not fit the open batch starts a new one (a big one goes alone).
  if (unreliable_.empty() || unreliable_.back().size() + message.size() + 4 > kUnreliableBatchLimit)
    unreliable_.emplace_back();
  AppendFramed(unreliable_.back(), message);
}

void NetworkConnection::FlushTo(Transport& transport) {
  for (const auto& batch : reliable_)
    if (!batch.empty()) transport.Send(peer_, Channel::Reliable, batch);
  reliable_.clear();
  for (const auto& batch : unreliable_)
    if (!batch.empty()) transport.Send(peer_, Channel::Unreliable, batch);
  unreliable_.clear();
}

}  // namespace engine
