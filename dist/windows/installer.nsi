; The Windows installer of Pixkor, made by scripts/windows with NSIS:
;   makensis -DVERSION=0.1.0 -DFILES=folder -DFILE_LIST=installer-files.nsh -DICON=pixkor.ico
;            -DOUTFILE=Pixkor-0.1.0-setup.exe installer.nsi
; FILES holds Pixkor.exe, pixkor-convert.exe, the folders Icons and Vorlagen,
; gruen.bmp, schwarz.bmp and LICENSE.txt; FILE_LIST names each of them (the
; macros InstallFiles and RemoveFiles) and their size (FILES_BYTES).
; Installs into Program Files, or where Pixkor is installed already, puts a
; shortcut into the Start menu whose working folder is the installation folder
; (the program loads its pictures from its working directory), and registers
; an uninstaller that removes exactly the files it installed and the folders
; it made, each only when empty. An uninstaller leaves the Start menu entry
; and the registration alone when they belong to a copy in another folder, and
; removes nothing while Pixkor runs.

; A 64-bit installer for the 64-bit program.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "FileFunc.nsh"
!include "MUI2.nsh"
!include "${FILE_LIST}"

!define PRODUCT "Pixkor"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; An update goes where the installed copy is (unless /D= says otherwise).
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileDescription" "Installation von ${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${FILES}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Pixkor.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
    Call un.WaitUntilPixkorEnds
FunctionEnd

; A running program's file cannot be opened for writing. While Pixkor runs,
; asks to end it; cancelled (and always when silent), the uninstaller ends
; with exit code 2 before it removes anything.
Function un.WaitUntilPixkorEnds
    retry:
        IfFileExists "$INSTDIR\Pixkor.exe" 0 done
        ClearErrors
        FileOpen $0 "$INSTDIR\Pixkor.exe" a
        IfErrors 0 closed
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "Pixkor läuft noch. Beenden Sie Pixkor und klicken Sie dann auf „Wiederholen“." \
            /SD IDCANCEL IDRETRY retry
        SetErrorLevel 2
        Quit
    closed:
        FileClose $0
    done:
FunctionEnd

; Whether the registration (the entry under installed apps and the Start menu
; entry) belongs to this folder's copy: $0 is 1 if so, else 0.
!macro IsRegisteredHere un
Function ${un}IsRegisteredHere
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $0 0
    StrCmp $1 $INSTDIR 0 +2
    StrCpy $0 1
FunctionEnd
!macroend
!insertmacro IsRegisteredHere ""
!insertmacro IsRegisteredHere "un."

; The outermost folder of $INSTDIR that does not exist yet, into $0; empty
; when $INSTDIR exists.
Function OutermostNewFolder
    StrCpy $0 ""
    StrCpy $1 "$INSTDIR"
    loop:
        IfFileExists "$1\*.*" done
        StrCpy $0 $1
        ${GetParent} $1 $1
        StrCmp $1 "" done loop
    done:
FunctionEnd

; Removes $INSTDIR and the folders above it up to the outermost one the
; installer made, each only when empty, and nothing outside that one.
Function un.RemoveMadeFolders
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "MadeFolder"
    StrCmp $0 "" done
    StrLen $2 $0
    StrCpy $1 "$INSTDIR"
    loop:
        ; $1 is $0 or lies inside it.
        StrCpy $3 $1 $2
        StrCmp $3 $0 0 done
        StrCpy $3 $1 1 $2
        StrCmp $3 "" +2
        StrCmp $3 "\" 0 done
        RMDir $1
        StrCmp $1 $0 done
        ${GetParent} $1 $1
        Goto loop
    done:
FunctionEnd

Section "${PRODUCT}"
    ; What the uninstaller may remove. Installing again into the same folder
    ; makes none and keeps what the first installation noted; a copy in
    ; another folder takes the registration over without the other's note.
    Call IsRegisteredHere
    StrCmp $0 1 +2
    DeleteRegValue HKLM "${UNINSTALL_KEY}" "MadeFolder"
    Call OutermostNewFolder
    StrCmp $0 "" +2
    WriteRegStr HKLM "${UNINSTALL_KEY}" "MadeFolder" $0

    !insertmacro InstallFiles
    WriteUninstaller "$INSTDIR\Deinstallieren.exe"

    ; The shortcut starts the program in the folder that was current when it
    ; was made: the installation folder, where the pictures are.
    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Pixkor.exe" "" "$INSTDIR\Pixkor.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Pixkor.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Deinstallieren.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ; What the installed files take, in KB: the files and the uninstaller.
    FileOpen $0 "$INSTDIR\Deinstallieren.exe" r
    FileSeek $0 0 END $1
    FileClose $0
    IntOp $1 $1 + ${FILES_BYTES}
    IntOp $1 $1 + 1023
    IntOp $1 $1 / 1024
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $1
SectionEnd

Section "Uninstall"
    ; Only the files the installer wrote, and each folder only when empty:
    ; files the user put there stay.
    !insertmacro RemoveFiles
    Delete "$INSTDIR\Deinstallieren.exe"
    Call un.IsRegisteredHere
    StrCmp $0 1 registered
    RMDir "$INSTDIR"
    Return
    registered:
        Delete "$SMPROGRAMS\${PRODUCT}.lnk"
        Call un.RemoveMadeFolders
        DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
