/*
 * Builds and tears down the data store fixture: settings, install folder, personalisation binding,
 * then the store wired to the scripted link.
 */
#include "support/DataStoreFixture.h"

#include "platform/ComponentLibrary.h"

void DataStoreFixture::SetUp() {
  ClearSettings();
  folder_ =
      std::make_unique<InstallFolder>(InstallFolder::kResources | InstallFolder::kCommunication);
  ASSERT_TRUE(folder_->Ok());
  InstallSettings(folder_->Path());
  ComponentLibrary::SetSearchFolder(folder_->Path());
  ASSERT_TRUE(personalisation_.Bind());
  data_ = std::make_unique<TStreamDati>(personalisation_, dialogs_, clock_, messenger_);
  // With the timer stopped, no background refresh adds calls to the link's record.
  data_->TimerIO.stop();
  data_->VirEzivevezur.AttachLinkObject(&link_);
  Reset();
}

void DataStoreFixture::TearDown() {
  // The store goes before the personalisation is unbound, the reverse of the order they were built
  // in.
  data_.reset();
  personalisation_.Unbind();
  ComponentLibrary::SetSearchFolder({});
  ClearSettings();
}

void DataStoreFixture::Reset() {
  data().Image().Set(53, 0, 0x80);
  data().ConfigModified = false;
  link_.ClearCalls();
  messenger_.Clear();
}
