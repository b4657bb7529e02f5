/*
 * Looks an animation id up in a fixed table of embedded GIF arrays and wraps the matching bytes in
 * a QByteArray, without copying them.
 */
#include "windowkit/AnimationResources.h"

#include <iterator>

// Built from animations/*.gif by ecu_embed_file.
extern const unsigned char animation_transfer[];
extern const unsigned long animation_transfer_size;
extern const unsigned char animation_busy[];
extern const unsigned long animation_busy_size;

namespace {
struct AnimationResource {
  int id;
  const unsigned char* bytes;
  const unsigned long* size;
};

const AnimationResource kAnimations[] = {
    {kAnimationTransfer, animation_transfer, &animation_transfer_size},
    {kAnimationBusy, animation_busy, &animation_busy_size},
};
}  // namespace

QByteArray AnimationResourceBytes(int id) {
  for (const AnimationResource& a : kAnimations) {
    if (a.id == id) {
      // fromRawData does not copy; the size is converted to Qt's qsizetype.
      return QByteArray::fromRawData(reinterpret_cast<const char*>(a.bytes),
                                     static_cast<qsizetype>(*a.size));
    }
  }
  // An unknown id gives an empty array, which SetResId treats as failure.
  return {};
}
