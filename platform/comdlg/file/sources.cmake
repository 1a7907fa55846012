# The open-file dialog and the framework's CFileDialog over it.
target_sources(platform_comdlg PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/cfiledialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/filedlg_accept.cpp
    ${CMAKE_CURRENT_LIST_DIR}/filedlg_lookin.cpp
    ${CMAKE_CURRENT_LIST_DIR}/filedlg_proc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/filedlg_size.cpp
    ${CMAKE_CURRENT_LIST_DIR}/filedlg_template.cpp
    ${CMAKE_CURRENT_LIST_DIR}/folder_list.cpp
    ${CMAKE_CURRENT_LIST_DIR}/getopenfilename.cpp)
