#pragma once
// A port the kernel just handed out and we let go again, for a program that binds it a moment
// later. 0 when none could be had.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace test {

inline int FreePort(int type, std::uint32_t address = INADDR_LOOPBACK) {
  const int s = ::socket(AF_INET, type, 0);
  if (s < 0) return 0;
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_addr.s_addr = htonl(address);
  socklen_t length = sizeof where;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&where), &length) == 0)
    port = ntohs(where.sin_port);
  ::close(s);
  return port;
}

}  // namespace test
