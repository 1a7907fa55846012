# The font dialog and the framework's CFontDialog over it.
target_sources(platform_comdlg PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/choosefont.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fontdialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/font_choices.cpp
    ${CMAKE_CURRENT_LIST_DIR}/font_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/font_sample.cpp
    ${CMAKE_CURRENT_LIST_DIR}/font_template.cpp)
