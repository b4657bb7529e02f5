#pragma once

#include <functional>
#include <string>
#include <vector>

#include "link/Iodata.h"

// Stands in for the workshop records: notes each restore point asked of the data store, with
// what the test wants to know of that moment (what the unit had received, what memory held), and
// answers as told. Uninstalls itself with the object.
class RestorePointRequests {
 public:
  struct Request {
    datastore::RestoreTrigger trigger;
    std::string moment;
  };

  RestorePointRequests(TStreamDati& data, std::function<std::string()> moment, bool answer = true)
      : data_(data) {
    data_.SetUnitRecordHooks({.restorePoint = [this, moment = std::move(moment),
                                               answer](datastore::RestoreTrigger trigger) {
      requests.push_back({trigger, moment ? moment() : std::string()});
      return answer;
    }});
  }
  ~RestorePointRequests() { data_.SetUnitRecordHooks({}); }
  RestorePointRequests(const RestorePointRequests&) = delete;
  RestorePointRequests& operator=(const RestorePointRequests&) = delete;

  std::vector<Request> requests;

 private:
  TStreamDati& data_;
};
