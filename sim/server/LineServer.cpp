/*
 * Runs a poll loop that hands elapsed time to the unit in whole milliseconds, reads request bytes
 * from the pseudo-terminal master, passes them to the exchange server and writes each reply back.
 * Two time points carry the pacing from call to call. receivedAt_ is when the bytes read so far
 * would have finished arriving, and each reply waits for it. lineFreeAt_ is when the previous
 * reply finished leaving, and the next reply starts no earlier. A restart or a drop makes the loop
 * read and discard input until a deadline.
 */
#include "LineServer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>

namespace {

constexpr int kPollMs = 5;        // the unit's clock advances at least this often
constexpr int kBitsPerByte = 10;  // start bit, 8 data bits, stop bit
constexpr std::size_t kReadChunk = 4096;
// Paced bytes leave in bursts of about this long: waking for every byte would cost more than
// the byte itself at high rates.
constexpr auto kBurst = std::chrono::microseconds(2000);

}  // namespace

LineServer::LineServer(const ServerOptions& options, PseudoTerminal& terminal, VirtualEcu& unit)
    : options_(options), terminal_(terminal), unit_(unit), server_(unit), random_(options.seed) {
  if (options.logChanges) server_.LogChangesTo(stderr);
}

LineServer::Clock::duration LineServer::ByteTime() const {
  if (options_.baudRate <= 0) return Clock::duration::zero();
  return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(
      static_cast<std::int64_t>(kBitsPerByte) * 1'000'000'000 / options_.baudRate));
}

int LineServer::Run(const std::atomic<bool>& stop) {
  lastTick_ = Clock::now();
  while (!stop.load()) {
    pollfd fd{terminal_.MasterFd(), POLLIN, 0};
    // The short timeout lets time reach the unit even when no bytes arrive; an interrupted poll
    // just goes round again.
    const int ready = ::poll(&fd, 1, kPollMs);
    if (ready < 0 && errno != EINTR) {
      std::perror("ecusim: poll");
      return 1;
    }
    LetTimePass();
    if (ready > 0 && (fd.revents & POLLIN) != 0) Receive();
  }
  return 0;
}

void LineServer::LetTimePass() {
  const Clock::time_point now = Clock::now();
  pendingTime_ += now - lastTick_;
  lastTick_ = now;
  // Only whole milliseconds go to the unit, and the rest stays pending. For example, 2.7 ms
  // advances 2 ms and keeps 0.7 ms; a further 0.6 ms then advances 1 ms and keeps 0.3 ms.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(pendingTime_);
  if (ms.count() > 0) {
    unit_.Advance(static_cast<int>(ms.count()));
    pendingTime_ -= ms;
  }
}

void LineServer::GoSilent(int ms) {
  silentUntil_ = Clock::now() + std::chrono::milliseconds(ms);
  // Discarding half-received frames keeps bytes from before the silence from being completed by
  // bytes that come after it.
  server_.Reset();
}

void LineServer::Receive() {
  std::uint8_t buffer[kReadChunk];
  // Bytes are read even while the line is silent, so they leave the terminal and are thrown away
  // rather than answered later.
  const ssize_t got = ::read(terminal_.MasterFd(), buffer, sizeof buffer);
  if (got <= 0) return;
  const Clock::time_point now = Clock::now();
  if (now < silentUntil_) return;  // a dropped line hears nothing
  // Arrival counts from now, or from the end of earlier bytes still in flight, plus the wire time
  // of these bytes. For example, 20 bytes at 9600 baud arrive about 20.8 ms later.
  receivedAt_ = std::max(receivedAt_, now) + ByteTime() * got;
  for (auto& reply : server_.Take(buffer, static_cast<std::size_t>(got))) {
    Answer(std::move(reply));
    // After a restart or a drop, the remaining replies from this read are never sent.
    if (unit_.TakeRestartRequest()) {
      GoSilent(options_.restartSilenceMs);
      return;
    }
    // dropped_ makes the drop happen only once, at the first reply at which the exchange count
    // reaches the limit.
    if (options_.dropAfter > 0 && !dropped_ && server_.Exchanges() >= options_.dropAfter) {
      dropped_ = true;
      GoSilent(options_.dropMs);
      return;
    }
  }
}

void LineServer::Answer(std::vector<std::uint8_t> reply) {
  if (options_.verbose) {
    std::fprintf(stderr, "ecusim: reply op 0x%02x seq %u status %u\n", reply[1], reply[2],
                 reply.size() > wire::kHeaderSize ? reply[wire::kHeaderSize] : 0u);
  }
  // The reply cannot leave before its request could have fully crossed the line.
  std::this_thread::sleep_until(receivedAt_);
  if (options_.replyDelayMs > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(options_.replyDelayMs));
  }
  if (options_.garbleRate > 0.0) {
    std::bernoulli_distribution damaged(options_.garbleRate);
    std::uniform_int_distribution<int> bit(0, 7);
    for (std::uint8_t& byte : reply) {
      // Each byte on its own flips one random bit with probability garbleRate. The seeded
      // generator gives the same damage for the same seed and traffic.
      if (damaged(random_)) byte ^= static_cast<std::uint8_t>(1u << bit(random_));
    }
  }
  Send(reply);
  // The sleeps above took real time, which the unit is given here.
  LetTimePass();
}

void LineServer::Send(const std::vector<std::uint8_t>& bytes) {
  const int fd = terminal_.MasterFd();
  const Clock::duration byteTime = ByteTime();
  if (byteTime == Clock::duration::zero()) {
    // Unpaced: a full pty buffer (nobody reading) loses the rest, as a line would.
    if (::write(fd, bytes.data(), bytes.size()) < 0 && errno != EAGAIN)
      std::perror("ecusim: write");
    return;
  }
  // Each byte is handed over when its last bit would have crossed the line.
  const Clock::time_point start = std::max(Clock::now(), lineFreeAt_);
  // Bytes released per wake-up, at least one. At 115200 baud a byte takes about 86.8 µs, so about
  // 23 bytes go per 2 ms burst.
  const auto burst = static_cast<std::size_t>(std::max<std::int64_t>(1, kBurst / byteTime));
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // Bytes whose full wire time has passed since start are due. Due bytes are written together;
    // otherwise the loop sleeps until the end of the next burst.
    const auto through = static_cast<std::size_t>((Clock::now() - start) / byteTime);
    const std::size_t due = std::min(bytes.size(), through);
    if (due > sent) {
      if (::write(fd, bytes.data() + sent, due - sent) < 0 && errno != EAGAIN) {
        std::perror("ecusim: write");
        return;
      }
      sent = due;
    } else {
      const std::size_t next = std::min(bytes.size(), sent + burst);
      std::this_thread::sleep_until(start + byteTime * static_cast<std::int64_t>(next));
    }
  }
  // The next reply starts after this reply's last byte would have crossed the line.
  lineFreeAt_ = start + byteTime * static_cast<std::int64_t>(bytes.size());
}
