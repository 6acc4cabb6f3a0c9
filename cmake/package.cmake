# The program as one folder that runs as it is on a Windows PC: `cmake --install` and CPack's ZIP.
# The graphics and the sound lie beside the program, which finds them by relative name.
install(TARGETS zolvane RUNTIME DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/slots/ DESTINATION . FILES_MATCHING PATTERN "*.jpg")
# Windows line ends, so that every Notepad shows the text as it is meant.
configure_file(${PROJECT_SOURCE_DIR}/assets/ReadMe.txt ${PROJECT_BINARY_DIR}/package/ReadMe.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_SOURCE_DIR}/assets/open.wav ${PROJECT_BINARY_DIR}/package/ReadMe.txt DESTINATION .)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(ZOLVANE_PACKAGE_ARCH win64)
else()
  set(ZOLVANE_PACKAGE_ARCH win32)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Zolvane)
set(CPACK_PACKAGE_VENDOR "Quellary Software Inc.")
set(CPACK_PACKAGE_FILE_NAME zolvane-${PROJECT_VERSION}-${ZOLVANE_PACKAGE_ARCH})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
