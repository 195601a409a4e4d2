/*
 * Runs one bake on its own thread. The worker writes result_ before the release store to done_,
 * which pairs with the acquire load in IsDone, so TakeResult reads result_ only once it is
 * complete.
 */
#include "config/PictureImportJob.h"

namespace pigmenta {

PictureImportJob::PictureImportJob(std::string path, std::string uid) {
  worker_ = std::thread([this, path = std::move(path), uid = std::move(uid)] {
    BakedPicture result = BakePlayerPicture(path, uid, [this](float fraction) {
      progress_.store(fraction, std::memory_order_relaxed);
    });
    result_ = std::move(result);
    done_.store(true, std::memory_order_release);
  });
}

PictureImportJob::~PictureImportJob() {
  // Destroying a std::thread that is still joinable would end the program.
  if (worker_.joinable()) worker_.join();
}

BakedPicture PictureImportJob::TakeResult() {
  if (!IsDone()) return BakedPicture{ImportProblem::BakeFailed, "the bake has not finished", {}};
  return std::move(result_);
}

}  // namespace pigmenta
