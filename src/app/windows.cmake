# The splash and about windows, and the Qt implementations of the dialog and window-message ports.
target_sources(ecuui PRIVATE
  About.cpp
  AboutVersion.cpp
  Splash.cpp
  ../platform/QtDialogs.cpp
  ../platform/WidgetMessenger.cpp)
