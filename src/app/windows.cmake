# The wait, message, splash and about windows, the screen rules they share, and the Qt
# implementations of the dialog and window-message ports.
target_sources(ecuui PRIVATE
  About.cpp
  AboutVersion.cpp
  AnimationPlayer.cpp
  AnimationResources.cpp
  ApplicationWindows.cpp
  Attesa.cpp
  Messaggio.cpp
  ScreenScaling.cpp
  Splash.cpp
  WaitProgress.cpp
  WaitWindowView.cpp
  WindowCentring.cpp
  ../platform/QtDialogs.cpp
  ../platform/WidgetMessenger.cpp)

# The wait window's animations, built into the program. ecu_embed_file's rule only serves targets
# of the folder that calls it, so a target of this folder compiles them for ecuui.
add_library(ecu_animations OBJECT)
ecu_embed_file(ecu_animations animations/transfer.gif animation_transfer)
ecu_embed_file(ecu_animations animations/busy.gif animation_busy)
target_sources(ecuui PRIVATE $<TARGET_OBJECTS:ecu_animations>)
