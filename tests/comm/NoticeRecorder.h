#pragma once

#include <string>
#include <vector>

#include "contracts/CommExports.h"

// A notification callback that records every notice and answers questions as told.
struct NoticeRecorder {
  struct Notice {
    int kind;
    int message;
    long wParam;
    long lParam;
    int textIndex;
    std::string text;
  };
  std::vector<Notice> notices;
  int answer = 0;  // returned to questions: 1 = Yes

  static int Callback(void* context, const CommNotice* notice) {
    auto* self = static_cast<NoticeRecorder*>(context);
    self->notices.push_back({notice->kind, notice->message, static_cast<long>(notice->wParam),
                             static_cast<long>(notice->lParam), notice->textIndex,
                             notice->text != nullptr ? notice->text : ""});
    return notice->kind == kCommNoticeQuestion ? self->answer : 0;
  }

  // lParams of the 33168 notices, in order.
  std::vector<long> LinkStates() const {
    std::vector<long> states;
    for (const Notice& n : notices) {
      if (n.kind == kCommNoticePost && n.message == kCommMessageNotify) states.push_back(n.lParam);
    }
    return states;
  }
  // Text indices of the messages and questions, in order.
  std::vector<int> Texts() const {
    std::vector<int> texts;
    for (const Notice& n : notices) {
      if (n.kind == kCommNoticeMessage || n.kind == kCommNoticeQuestion)
        texts.push_back(n.textIndex);
    }
    return texts;
  }
  std::vector<long> Progress() const {
    std::vector<long> values;
    for (const Notice& n : notices) {
      if (n.kind == kCommNoticeSend && n.message == kCommMessageProgress)
        values.push_back(n.wParam);
    }
    return values;
  }
};
