; The Windows installer of the horoscope program: for the current user (the default, without
; administrator rights) or for all users, a Start-menu shortcut, an uninstaller registered with
; Windows, upgrades over an older version, and a silent mode (/S, with /CurrentUser or
; /AllUsers, and /D= for the folder). makensis is given VERSION, PRODUCT, WINDOW_TITLE (the main
; window's caption, by which a running copy is found), SOURCE (the folder that runs as it is),
; INSTALL_FILES and UNINSTALL_FILES (what SOURCE holds, as the installer's and the
; uninstaller's lines), ICON and OUTFILE, and SIGN when the executables are to be signed (a
; command that signs the file named after it).
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
; The installed files keep no time of their own from the build machine, so that two builds of
; the same sources give the same installer.
SetDateSave off

!define PUBLISHER "Kelvora"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvora.Horoscope"
; Windows 10 version 1809: the oldest Windows that Qt 6 runs on.
!define OLDEST_WINDOWS_BUILD 17763
; The exit code of a run that refuses to install (an old Windows, a running copy, a refused
; downgrade, a failed removal of the older version).
!define REFUSED 2

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Kelvora\Horoscope"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_FUNCTION KeepCommandLineFolder
!define MULTIUSER_INIT_TEXT_ADMINREQUIRED "Для работы $(^Name) нужны права администратора."
!define MULTIUSER_INIT_TEXT_POWERREQUIRED "Для работы $(^Name) нужны права опытного пользователя или администратора."
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE "У вашей учётной записи нет прав, чтобы установить $(^Name) для всех пользователей этого компьютера."
; The Russian texts of the install mode page, which this installer draws itself.
!define MULTIUSER_INSTALLMODEPAGE
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include nsDialogs.nsh
!include WinVer.nsh
!include FileFunc.nsh
!include WordFunc.nsh

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!ifdef SIGN
    !uninstfinalize '${SIGN} "%1"'
    !finalize '${SIGN} "%1"'
!endif

Page custom InstallModePage InstallModePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "© ${PUBLISHER}. Лицензия MIT"

; Ends the run with the refusal's exit code, having changed nothing: in .onInit and un.onInit,
; before the first page; in a section, before the first change.
!macro REFUSE
    SetErrorLevel ${REFUSED}
    Abort
!macroend

; The folder given with /D=, which every choice of mode keeps.
Var CommandLineFolder
Var AllUsersButton
Var CurrentUserButton

Function .onInit
    StrCpy $CommandLineFolder $INSTDIR
    ${IfNot} ${AtLeastBuild} ${OLDEST_WINDOWS_BUILD}
        MessageBox MB_OK|MB_ICONSTOP "$(^Name) работает в Windows 10 версии 1809 и новее. На этом компьютере установить её нельзя." /SD IDOK
        SetErrorLevel ${REFUSED}
        Quit
    ${EndIf}
    !insertmacro MULTIUSER_INIT
    ; Asked before the first page, and at once in a silent run.
    Call RefuseWhileRunning
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
    Call un.RefuseWhileRunning
FunctionEnd

Function KeepCommandLineFolder
    ${If} $CommandLineFolder != ""
        StrCpy $INSTDIR $CommandLineFolder
    ${EndIf}
FunctionEnd

; "Only for me" and "for all users"; the second needs an administrator, and a user who is none
; sees it disabled, with the reason.
Function InstallModePage
    !insertmacro MUI_HEADER_TEXT "$(MULTIUSER_TEXT_INSTALLMODE_TITLE)" "$(MULTIUSER_TEXT_INSTALLMODE_SUBTITLE)"
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateLabel} 0 2u 100% 42u "$(MULTIUSER_INNERTEXT_INSTALLMODE_TOP)"
    Pop $0
    ${NSD_CreateRadioButton} 15u 50u -15u 10u "$(MULTIUSER_INNERTEXT_INSTALLMODE_CURRENTUSER)"
    Pop $CurrentUserButton
    ${NSD_CreateRadioButton} 15u 70u -15u 10u "$(MULTIUSER_INNERTEXT_INSTALLMODE_ALLUSERS)"
    Pop $AllUsersButton
    ${If} $MultiUser.InstallMode == "AllUsers"
        ${NSD_Check} $AllUsersButton
    ${Else}
        ${NSD_Check} $CurrentUserButton
    ${EndIf}
    ${If} $MultiUser.Privileges != "Admin"
    ${AndIf} $MultiUser.Privileges != "Power"
        EnableWindow $AllUsersButton 0
        ${NSD_CreateLabel} 27u 84u -27u 30u "Для всех пользователей устанавливает только администратор: запустите программу установки от его имени."
        Pop $0
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function InstallModePageLeave
    ${NSD_GetState} $AllUsersButton $0
    ${If} $0 == ${BST_CHECKED}
        Call MultiUser.InstallMode.AllUsers
    ${Else}
        Call MultiUser.InstallMode.CurrentUser
    ${EndIf}
FunctionEnd

; A running copy holds its files: it is closed first, or nothing is installed or removed. The
; installer and the uninstaller each have their own copy of the function.
!macro REFUSE_WHILE_RUNNING prefix
    Function ${prefix}RefuseWhileRunning
        FindWindow $0 "" "${WINDOW_TITLE}"
        ${DoWhile} $0 <> 0
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(^Name) сейчас открыт. Закройте его и нажмите «Повтор»." /SD IDCANCEL IDRETRY retry
            !insertmacro REFUSE
            retry:
            FindWindow $0 "" "${WINDOW_TITLE}"
        ${Loop}
    FunctionEnd
!macroend
!insertmacro REFUSE_WHILE_RUNNING ""
!insertmacro REFUSE_WHILE_RUNNING "un."

; A newer version is replaced by this one only when the user says so; a silent run keeps it.
Function RefuseUnwantedDowngrade
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $0 == ""
        Return
    ${EndIf}
    ${VersionCompare} "$0" "${VERSION}" $1
    ${If} $1 == 1
        MessageBox MB_YESNO|MB_ICONQUESTION "Установлена более новая версия $(^Name): $0. Заменить её версией ${VERSION}?" /SD IDNO IDYES replace
        !insertmacro REFUSE
        replace:
    ${EndIf}
FunctionEnd

; The version installed before, in this mode, goes first through its own uninstaller, which
; knows its own files, so that none of them stays behind.
Function RemovePreviousVersion
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == ""
    ${OrIfNot} ${FileExists} "$0\uninstall.exe"
        Return
    ${EndIf}
    DetailPrint "Удаление прежней версии из $0"
    ClearErrors
    ExecWait '"$0\uninstall.exe" /S /$MultiUser.InstallMode _?=$0' $1
    ${If} ${Errors}
    ${OrIf} $1 <> 0
        MessageBox MB_OK|MB_ICONSTOP "Не удалось удалить прежнюю версию $(^Name) из $0." /SD IDOK
        !insertmacro REFUSE
    ${EndIf}
    Delete "$0\uninstall.exe"
    RMDir "$0"
FunctionEnd

; The finish page's "start" box. An administrator's installer runs with the administrator's
; rights, whatever the mode; the program, a network client, never does. Explorer, the user's
; shell, runs with the user's own rights, and starts the program with them.
Function StartProgram
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\Project1.exe"'
FunctionEnd

Function RegisterWithWindows
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Project1.exe"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallMode" "$MultiUser.InstallMode"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
FunctionEnd

Section "Install"
    ; Again, for a copy started while the pages were shown.
    Call RefuseWhileRunning
    Call RefuseUnwantedDowngrade
    Call RemovePreviousVersion
    !include "${INSTALL_FILES}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Project1.exe"
    Call RegisterWithWindows
SectionEnd

; Only what the installer put in place goes: a folder chosen by the user may hold more.
Section "Uninstall"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    !include "${UNINSTALL_FILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
