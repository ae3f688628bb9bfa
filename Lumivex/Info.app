# Lumivex's application description: who it is, the files it opens, and its menu bar. The
# build puts in the project's version.
application id=org.polygonkit.Lumivex name=Lumivex version=@PROJECT_VERSION@ license=MIT summary="A viewer of the kit's reference polygon: every window shows it in cyan on black."

# Its own kind of file, and any other file, both served by LumivexDocument; new documents
# are of the first, the editor type.
document-type name="Lumivex document" extensions=lumivex role=editor class=LumivexDocument
document-type name="Any file" extensions=* role=viewer class=LumivexDocument

menu title=_File
item label=_New action=new shortcut=Ctrl+N
item label=_Open… action=open shortcut=Ctrl+O
item label=_Save action=save shortcut=Ctrl+S
item label="Save _As…" action=save-as shortcut=Shift+Ctrl+S
item label=_Close action=close shortcut=Ctrl+W
item label=_Quit action=quit shortcut=Ctrl+Q

menu title=_Help
item label="_Keyboard Shortcuts" action=shortcuts shortcut=Ctrl+?
item label="_About Lumivex" action=about
