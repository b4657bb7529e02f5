target_sources(test_app PRIVATE
  QtDialogsTest.cpp
  SmallWindowsTest.cpp
  WidgetMessengerTest.cpp)
