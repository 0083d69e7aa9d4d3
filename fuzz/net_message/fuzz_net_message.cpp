// libFuzzer target: a received packet goes through the batch walk and every message decoder,
// and the reader's primitives run over the raw bytes. Nothing may crash, hang or read out of
// bounds, whatever arrives.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/net/messages.h"
#include "engine/net/network_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> packet(data, size);
  engine::ForEachMessage(packet, [](std::span<const std::uint8_t> message) {
    engine::DecodeAnyMessage(message);
    // A spawn's states are parsed further by the components; walk them as a reader would.
    engine::NetworkReader r(message);
    engine::MessageHeader header;
    if (engine::ReadHeader(r, header) && header.kind == engine::MessageKind::Spawn) {
      engine::SpawnMessage spawn;
      if (engine::ReadMessage(r, spawn))
        for (auto state : spawn.states) {
          engine::NetworkReader s(state);
          while (!s.failed() && !s.atEnd()) s.ReadPackedUInt64();
        }
    }
  });
  engine::DecodeAnyMessage(packet);

  engine::NetworkReader r(packet);
  while (!r.failed() && !r.atEnd()) {
    switch (r.ReadByte() % 8) {
      case 0: r.ReadPackedUInt32(); break;
      case 1: r.ReadPackedUInt64(); break;
      case 2: r.ReadString(); break;
      case 3: r.ReadBytesView(); break;
      case 4: r.ReadCount(); break;
      case 5: r.ReadQuaternion(); break;
      case 6: r.ReadDouble(); break;
      default: r.ReadVector3(); break;
    }
  }
  return 0;
}
