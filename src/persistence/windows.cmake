# The configuration file chooser: its rules (folders and file list, file names, the save, open
# and e-mail flows) in the core, the window in ecuui.
target_sources(ecucore PRIVATE ConfigFileNames.cpp ConfigFolders.cpp FileChooserFlow.cpp)
target_sources(ecuui PRIVATE FormFile.cpp)
