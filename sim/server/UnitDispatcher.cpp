/*
 * Turns each decoded wire request into calls on the virtual unit and builds the reply, mapping
 * unit statuses onto wire statuses. Reads, writes and commands go straight through Handle. The
 * four programming operations go to Program, which keeps a flag and the collected image between
 * requests. The unit gets the image only after the commit's length and CRC-32 match it.
 */
#include "UnitDispatcher.h"

#include "Checksums.h"

namespace {

wire::Status ToWire(EcuStatus status) {
  switch (status) {
    case EcuStatus::Ok:
      return wire::Status::Ok;
    case EcuStatus::NotHeld:
      return wire::Status::NotHeld;
    case EcuStatus::Refused:
      return wire::Status::Refused;
    case EcuStatus::BadRequest:
      return wire::Status::BadRequest;
    case EcuStatus::NotReady:
      return wire::Status::NotReady;
  }
  // Reached only for a value outside the listed enumerators.
  return wire::Status::BadRequest;
}

wire::Reply WithStatus(wire::Status status) {
  wire::Reply reply;
  reply.status = status;
  return reply;
}

}  // namespace

wire::Reply UnitDispatcher::Handle(const wire::Request& r) {
  wire::Reply reply;
  EcuStatus status = EcuStatus::Ok;
  switch (r.operation) {
    // Identify never fails: it always answers with the identity and the ready and
    // application-valid flags.
    case wire::Operation::Identify: {
      reply.identity = unit_.Identity();
      reply.flags =
          static_cast<std::uint8_t>((unit_.IsReady() ? wire::kFlagReady : 0) |
                                    (unit_.IsApplicationValid() ? wire::kFlagApplicationValid : 0));
      return reply;
    }
    case wire::Operation::Read:
      status = unit_.Read(r.code, reply.values);
      break;
    case wire::Operation::ReadElement:
      status = unit_.ReadElement(r.code, r.index, reply.values);
      break;
    case wire::Operation::ReadBlock:
      status = unit_.ReadLive(r.code, reply.bytes);
      // A block larger than the caller can take is not sent.
      if (status == EcuStatus::Ok && reply.bytes.size() > r.capacity)
        status = EcuStatus::BadRequest;
      break;
    case wire::Operation::Write:
      status = unit_.Write(r.code, r.value);
      break;
    case wire::Operation::WriteElement:
      status = unit_.WriteElement(r.code, r.index, r.value);
      break;
    case wire::Operation::WriteCell:
      status = unit_.WriteCell(r.code, r.index, r.column, r.value);
      break;
    case wire::Operation::WriteRow:
      status = unit_.WriteRow(r.code, r.index, r.values);
      break;
    case wire::Operation::WriteBlock:
      status = unit_.WriteBlock(r.code, r.values);
      break;
    case wire::Operation::Command:
      status = unit_.Command(r.command, r.bytes, reply.bytes);
      break;
    case wire::Operation::ProgramBegin:
    case wire::Operation::ProgramData:
    case wire::Operation::ProgramCommit:
    case wire::Operation::ProgramEnd:
      return Program(r);
  }
  // A reply too long for its operation is turned into BadRequest when it is encoded.
  if (status != EcuStatus::Ok) return WithStatus(ToWire(status));
  return reply;
}

wire::Reply UnitDispatcher::Program(const wire::Request& r) {
  switch (r.operation) {
    case wire::Operation::ProgramBegin: {
      const EcuStatus status = unit_.BeginProgramming();
      // A refused Begin leaves programming off, so later Data and Commit requests get Refused; the
      // image is emptied either way.
      programming_ = status == EcuStatus::Ok;
      image_.clear();
      return WithStatus(ToWire(status));
    }
    case wire::Operation::ProgramData:
      if (!programming_) return WithStatus(wire::Status::Refused);
      // Chunks must come back to back: after 256 bytes the next must say offset 256, so a repeated
      // or skipped chunk gets BadRequest.
      if (r.offset != image_.size() || image_.size() + r.bytes.size() > kMaxImageBytes) {
        return WithStatus(wire::Status::BadRequest);
      }
      // The old application is erased only once data arrives, not at Begin.
      if (image_.empty()) unit_.EraseApplication();
      image_.insert(image_.end(), r.bytes.begin(), r.bytes.end());
      return {};
    case wire::Operation::ProgramCommit: {
      if (!programming_) return WithStatus(wire::Status::Refused);
      // The commit's offset is the total length it expects.
      if (r.offset != image_.size() ||
          r.checksum != checksums::Crc32(image_.data(), image_.size())) {
        return WithStatus(wire::Status::BadRequest);
      }
      wire::Reply reply;
      reply.result = unit_.Program(image_);
      // Emptied after either result, so another attempt must send the image again from offset 0.
      image_.clear();
      // A good image ends programming: the unit starts its new application. After a refused one
      // it stays in programming for another attempt.
      if (reply.result == 0) {
        unit_.EndProgramming();
        programming_ = false;
      }
      return reply;
    }
    default:  // ProgramEnd
      // EndProgramming is called only when the unit had accepted Begin.
      if (programming_) unit_.EndProgramming();
      programming_ = false;
      image_.clear();
      return {};
  }
}
